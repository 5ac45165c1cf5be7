#include "questions/csv_reader.hpp"

namespace quorvane {
namespace {

class CsvScanner {
  public:
    CsvScanner(std::string_view text, char separator) : text_(text), separator_(separator) {}

    CsvTable read() {
        while (position_ < text_.size()) {
            if (!read_row()) break;
        }
        return std::move(table_);
    }

  private:
    bool at_end() const { return position_ >= text_.size(); }
    char current() const { return text_[position_]; }
    bool at_line_end() const { return !at_end() && (current() == '\n' || current() == '\r'); }

    void skip_line_end() {
        if (current() == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
            ++position_;
        }
        ++position_;
        ++line_number_;
    }

    // Reads one row and its line end; false when an open quote ended the text.
    bool read_row() {
        ++row_number_;
        CsvRow row{row_number_, line_number_, {}};
        for (;;) {
            std::string field;
            if (!at_end() && current() == '"') {
                if (!read_quoted(field, row.fields.size() + 1)) return false;
            } else {
                while (!at_end() && current() != separator_ && !at_line_end())
                    field += text_[position_++];
            }
            row.fields.push_back(std::move(field));
            if (at_end()) break;
            if (at_line_end()) {
                skip_line_end();
                break;
            }
            ++position_;  // the separator
        }
        const bool empty_line = row.fields.size() == 1 && row.fields[0].empty();
        if (!empty_line) table_.rows.push_back(std::move(row));
        return true;
    }

    // Reads a quoted field up to the separator after its closing quote.
    bool read_quoted(std::string& field, std::size_t column_number) {
        const std::size_t opening_line = line_number_;
        ++position_;
        for (;;) {
            if (at_end()) {
                table_.problems.push_back({row_number_, column_number,
                                           "the quote opened on line " +
                                               std::to_string(opening_line) + " is never closed"});
                return false;
            }
            const char byte = text_[position_++];
            if (byte == '"') {
                if (!at_end() && current() == '"') {
                    field += '"';
                    ++position_;
                    continue;
                }
                break;
            }
            if (byte == '\n' || (byte == '\r' && (at_end() || current() != '\n'))) ++line_number_;
            field += byte;
        }
        if (!at_end() && current() != separator_ && !at_line_end()) {
            table_.problems.push_back({row_number_, column_number,
                                       "text after the closing quote; a quote inside a "
                                       "quoted field is written twice"});
            while (!at_end() && current() != separator_ && !at_line_end()) ++position_;
        }
        return true;
    }

    std::string_view text_;
    char separator_;
    std::size_t position_ = 0;
    std::size_t row_number_ = 0;
    std::size_t line_number_ = 1;
    CsvTable table_;
};

}  // namespace

CsvTable read_csv(std::string_view text, char separator) {
    return CsvScanner(text, separator).read();
}

}  // namespace quorvane
