#pragma once
// Loads the description of the terminal named by TERM, for the terminal on the descriptor.
// Kept apart because the terminfo header defines macros that clash with ordinary names.
#include <string>

namespace quorvane {

// Empty when the description of TERM is loaded and can place the cursor; otherwise what is
// wrong, in a sentence naming the terminal type. Nothing is printed either way.
std::string load_terminal_description(int fd);

}  // namespace quorvane
