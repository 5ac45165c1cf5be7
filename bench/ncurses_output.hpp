#pragma once
// What ncurses sends to change one terminal picture into another on the same terminal type:
// it is given the second picture's cells and colours row by row (mvaddnstr), after erase()
// or after clear(), and refreshes once; its output goes into a pipe and is counted.
#include <cstddef>
#include <string>

#include "changed_cells.hpp"

namespace quorvane::bench {

enum class NcursesStart { erase, clear };

// The refresh that shows `after` on a terminal that shows `before`, which ncurses
// drew itself. Throws std::runtime_error when ncurses cannot be set up for the type.
std::string ncurses_output(const std::string& term, const TerminalPicture& before,
                           const TerminalPicture& after, NcursesStart start);

}  // namespace quorvane::bench
