#pragma once
// Comma-separated values as spreadsheets write them (RFC 4180): quoted fields with doubled
// quotes, commas and line ends inside quotes, and CRLF, LF or CR between rows.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct CsvRow {
    std::size_t row_number;   // counted as a spreadsheet does: 1 for the first row
    std::size_t line_number;  // the line of the file where the row starts
    std::vector<std::string> fields;
};

struct CsvProblem {
    std::size_t row_number;
    std::size_t column_number;  // from 1
    std::string message;
};

struct CsvTable {
    // Every row but the empty ones, which are counted but carry nothing.
    std::vector<CsvRow> rows;
    // A quote left open ends the reading there; the rows before it are kept.
    std::vector<CsvProblem> problems;
};

// The rows of text, which must not start with a byte-order mark, with fields separated by
// separator: a comma, or the semicolon that spreadsheets write where the comma is the decimal sign.
CsvTable read_csv(std::string_view text, char separator = ',');

}  // namespace quorvane
