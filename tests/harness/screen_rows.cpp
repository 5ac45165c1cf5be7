#include "screen_rows.hpp"

#include <algorithm>

namespace quorvane {

void PrintTo(const Cursor& cursor, std::ostream* out) {
    *out << "row " << cursor.row << ", column " << cursor.column;
}

void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "code " << int{cell.code} << " in " << int{cell.foreground} << " on "
         << int{cell.background};
}

}  // namespace quorvane

namespace quorvane::test_support {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

}  // namespace

std::string row_of(std::string_view text, int column, char fill) {
    std::string row(kColumns, fill);
    const auto start = static_cast<std::size_t>(std::clamp(column, 1, kColumns + 1) - 1);
    const std::string_view shown = text.substr(0, row.size() - start);
    std::copy(shown.begin(), shown.end(), row.begin() + static_cast<std::ptrdiff_t>(start));
    return row;
}

std::vector<std::string> screen_text(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= kRows; ++row) rows.push_back(screen.row_text(row));
    return rows;
}

std::vector<std::string> screen_of(const std::vector<std::string>& top_rows) {
    std::vector<std::string> rows(kRows, row_of(""));
    for (std::size_t i = 0; i < top_rows.size() && i < rows.size(); ++i) {
        rows[i] = row_of(top_rows[i]);
    }
    return rows;
}

std::string row_foregrounds(const Screen& screen, int row) {
    std::string digits;
    for (int column = 1; column <= kColumns; ++column) {
        digits += kHexDigits[screen.cell(row, column).foreground & 0xF];
    }
    return digits;
}

std::string row_backgrounds(const Screen& screen, int row) {
    std::string digits;
    for (int column = 1; column <= kColumns; ++column) {
        digits += kHexDigits[screen.cell(row, column).background & 0xF];
    }
    return digits;
}

}  // namespace quorvane::test_support
