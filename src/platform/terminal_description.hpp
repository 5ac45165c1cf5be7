#pragma once
// Loads the description of the terminal named by TERM, for the terminal on the descriptor.
// Kept apart because the terminfo header defines macros that clash with ordinary names.

namespace quorvane {

// False when there is no usable description; nothing is printed either way.
bool load_terminal_description(int fd);

}  // namespace quorvane
