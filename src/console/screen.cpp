#include "console/screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace quorvane {
namespace {

constexpr int kFullRow = kColumns + 1;
constexpr int kTabWidth = 8;

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kHome = 11;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kCursorRight = 28;
constexpr std::uint8_t kCursorLeft = 29;
constexpr std::uint8_t kCursorUp = 30;
constexpr std::uint8_t kCursorDown = 31;

// The colour numbers are never negative in practice; a floor modulus keeps any value in range.
std::uint8_t wrap(int value, int modulus) {
    return static_cast<std::uint8_t>(((value % modulus) + modulus) % modulus);
}

}  // namespace

Screen::Screen() {
    cells_.fill(blank());
}

Cell Screen::blank() const {
    return Cell{' ', foreground_, background_};
}

void Screen::blank_rows(int first, int last) {
    std::fill(cells_.begin() + index(first, 1), cells_.begin() + index(last, kColumns) + 1,
              blank());
}

void Screen::clear_screen() {
    blank_rows(1, kRows);
    cursor_ = Cursor{};
}

void Screen::set_colors(std::int16_t foreground, std::int16_t background) {
    // Foregrounds 16 to 31 would blink and backgrounds 8 to 15 repeat 0 to 7; neither blinks here.
    foreground_ = wrap(foreground, 16);
    background_ = wrap(background, 8);
}

void Screen::line_end() {
    cursor_.column = 1;
    if (cursor_.row < kTextRows) {
        ++cursor_.row;
        return;
    }
    std::copy(cells_.begin() + index(2, 1), cells_.begin() + index(kTextRows, kColumns) + 1,
              cells_.begin() + index(1, 1));
    blank_rows(kTextRows, kTextRows);
}

void Screen::write_char(std::uint8_t code) {
    if (cursor_.column == kFullRow) line_end();
    cells_[index(cursor_.row, cursor_.column)] = Cell{code, foreground_, background_};
    ++cursor_.column;
}

void Screen::write_byte(std::uint8_t byte) {
    switch (byte) {
        case kBell:
            if (bell_) bell_();
            break;
        case kTab:
            do {
                write_char(' ');
            } while ((cursor_.column - 1) % kTabWidth != 0);
            break;
        case kLineFeed:
        case kCarriageReturn:
            line_end();
            break;
        case kHome:
            cursor_ = Cursor{};
            break;
        case kFormFeed:
            blank_rows(1, kTextRows);
            cursor_ = Cursor{};
            break;
        case kCursorRight:
            if (cursor_.column < kColumns) {
                ++cursor_.column;
            } else if (cursor_.row < kTextRows) {
                cursor_ = Cursor{cursor_.row + 1, 1};
            }
            break;
        case kCursorLeft:
            if (cursor_.column > 1) {
                --cursor_.column;  // a full row steps back onto its last cell
            } else if (cursor_.row > 1) {
                cursor_ = Cursor{cursor_.row - 1, kColumns};
            }
            break;
        case kCursorUp:
            if (cursor_.row > 1) --cursor_.row;
            break;
        case kCursorDown:
            if (cursor_.row < kTextRows) ++cursor_.row;
            break;
        default:
            write_char(byte);
            break;
    }
}

void Screen::write_item(TextView bytes) {
    // An empty item always fits, even on a full row.
    const int cells_left = kFullRow - cursor_.column;
    const bool fits = static_cast<int>(bytes.size()) <= cells_left;
    if (!fits && cursor_.column != 1) line_end();
    for (char byte : bytes) write_byte(static_cast<std::uint8_t>(byte));
}

void Screen::print_text(TextView text) {
    write_item(text);
}

void Screen::print_line(TextView text) {
    write_item(text);
    line_end();
}

void Screen::print_number(std::int16_t n) {
    write_item(number_text(n));
}

void Screen::print_number_line(std::int16_t n) {
    print_number(n);
    line_end();
}

void Screen::tab_to(std::int16_t column) {
    int target = column;
    if (target < 1) {
        target = 1;
    } else if (target > kColumns) {
        target = (target - 1) % kColumns + 1;
    }
    if (target < cursor_.column) line_end();
    while (cursor_.column < target) write_char(' ');
}

Text Screen::row_text(int row) const {
    Text text(kColumns, ' ');
    for (int column = 1; column <= kColumns; ++column) {
        text[column - 1] = static_cast<char>(cell(row, column).code);
    }
    return text;
}

Text number_text(std::int16_t n) {
    const int value = n;  // widened so that -32768 has a magnitude
    return (value < 0 ? "-" : " ") + std::to_string(std::abs(value)) + " ";
}

Text repeat_char(int count, TextView text) {
    if (count < 0 || text.empty()) return Text{};
    return Text(static_cast<std::size_t>(count), text.front());
}

Text field_text(TextView field, int width) {
    if (width <= 0) return Text{};
    Text bytes(static_cast<std::size_t>(width), '\0');
    field.substr(0, bytes.size()).copy(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace quorvane
