#pragma once
// What a terminal shows, cell by cell, and the least a program must send to change one such
// picture into another: the glyph bytes of every changed cell and the colour codes wherever
// the colours change from one changed cell to the next. Cursor movement is not counted.
#include <cstddef>
#include <vector>

#include "vterm_screen.hpp"

namespace quorvane::bench {

using TerminalPicture = std::vector<test_support::TerminalCell>;  // row by row

TerminalPicture picture_of(const test_support::VtermScreen& screen);

std::size_t changed_cell_bytes(const TerminalPicture& before, const TerminalPicture& after);

}  // namespace quorvane::bench
