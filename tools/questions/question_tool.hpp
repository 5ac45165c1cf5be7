#pragma once
// The command line of quorvane-questions: pack, unpack and check question files.
#include <ostream>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr int kToolSucceeded = 0;
inline constexpr int kToolFoundProblems = 1;  // bad input, or a file that cannot be read or written
inline constexpr int kToolMisused = 2;        // a command line the tool does not understand

// Runs the tool on its arguments (without the program name); reports go to out, problems and
// warnings to err. Returns the exit status.
int run_question_tool(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace quorvane
