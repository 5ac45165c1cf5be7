#pragma once
// Files read and written whole; a file written here is either the new one or the old one.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Every byte of path into bytes; the reason when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes);

// Writes bytes under a temporary name beside path and renames it into place, so that a failure
// leaves path as it was and nothing else behind; the reason when it fails. An existing file
// keeps its permissions, and one that may not be written is not replaced.
std::optional<std::string> replace_whole_file(const std::string& path, std::string_view bytes);

}  // namespace quorvane
