#pragma once
// The command line of quorvane-questions: pack, unpack and check question files.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr int kToolSucceeded = 0;
inline constexpr int kToolFoundProblems = 1;  // bad input, or a file that cannot be read or written
inline constexpr int kToolMisused = 2;        // a command line the tool does not understand

// Far larger than any question set (the game asks for 100 questions, some 10 KB; 1 MiB holds
// over 7,000), and small enough that reading a file up to it takes at most some 100 MB of memory.
// A file or device beyond it is refused unread. The usage names it.
inline constexpr std::size_t kLargestInput = std::size_t{1} << 20;

// Runs the tool on its arguments (without the program name); reports go to out, problems and
// warnings to err. Returns the exit status.
int run_question_tool(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace quorvane
