#pragma once
// The game takes no arguments; it answers --help and --version as programs do, and refuses
// anything else before it touches a file or the screen.
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace quorvane {

// The exit status when the arguments end the program at once (help, version, a bad
// argument); none when the game is to start.
std::optional<int> handle_command_line(std::span<const std::string_view> arguments,
                                       std::ostream& out, std::ostream& err);

}  // namespace quorvane
