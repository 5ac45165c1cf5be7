#pragma once
// Whole rows of the screen model as strings, so that a test compares a row or a screen at once
// and a failure shows every cell.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"

namespace quorvane {

// Readable failure messages for the screen's value types.
void PrintTo(const Cursor& cursor, std::ostream* out);
void PrintTo(const Cell& cell, std::ostream* out);

}  // namespace quorvane

namespace quorvane::test_support {

// An 80-column row of fill bytes with text written over it from the given column on
// (cut at column 80).
std::string row_of(std::string_view text, int column = 1, char fill = ' ');

// The character codes of all 25 rows, row 1 first.
std::vector<std::string> screen_text(const Screen& screen);

// A screen of blank rows with the given rows of text from row 1 down.
std::vector<std::string> screen_of(const std::vector<std::string>& top_rows);

// One row's cell foregrounds or backgrounds, one hexadecimal digit per cell ("0" to "f").
std::string row_foregrounds(const Screen& screen, int row);
std::string row_backgrounds(const Screen& screen, int row);

}  // namespace quorvane::test_support
