#pragma once
// The text screen: 25 rows of 80 cells, the cursor and the current colours.
// Pure code without I/O: it decides every cell and the cursor; front-ends only show it.
#include <array>
#include <cstdint>
#include <functional>

#include "console/text.hpp"

namespace quorvane {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kTextRows = 24;  // rows 1 to 24 scroll; row 25 is only blanked

struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;  // 0 to 15
    std::uint8_t background = 0;  // 0 to 7
    bool operator==(const Cell&) const = default;
};

struct Cursor {
    int row = 1;     // 1 to 24
    int column = 1;  // 1 to 81; 81 means the row is full
    bool operator==(const Cursor&) const = default;
};

class Screen {
  public:
    Screen();

    void clear_screen();
    void set_colors(std::int16_t foreground, std::int16_t background);
    void print_text(TextView text);
    void print_line(TextView text);
    void print_number(std::int16_t n);
    void print_number_line(std::int16_t n);
    void tab_to(std::int16_t column);

    // Called for a bell byte (7); the console waits for the tones and rings the terminal's bell.
    void set_bell_handler(std::function<void()> handler) { bell_ = std::move(handler); }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    Cursor cursor() const { return cursor_; }
    // The character codes of one row, 80 bytes; for tests and tools.
    Text row_text(int row) const;

  private:
    static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    void write_byte(std::uint8_t byte);
    void write_char(std::uint8_t code);
    void write_item(TextView bytes);
    void line_end();
    void blank_rows(int first, int last);
    Cell blank() const;

    std::array<Cell, kRows * kColumns> cells_;
    Cursor cursor_;
    std::uint8_t foreground_ = 7;  // cell colours derived from the current colour numbers
    std::uint8_t background_ = 0;
    std::function<void()> bell_;
};

// The number text: a sign position, the digits without leading zeros, one trailing blank.
Text number_text(std::int16_t n);
// count copies of the first byte of text.
Text repeat_char(int count, TextView text);
// The width bytes of a fixed-width record field exactly as stored; bytes past its end are zeros.
Text field_text(TextView field, int width);

}  // namespace quorvane
