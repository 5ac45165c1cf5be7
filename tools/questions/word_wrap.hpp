#pragma once
// Filling lines of a fixed width with words, never breaking one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The words of text (split at blanks and tabs) on as few lines of at most width characters as
// they need, one blank between words; none when that takes more than max_lines lines or a
// word is longer than width.
std::optional<std::vector<std::string>> wrap_words(std::string_view text, std::size_t width,
                                                   std::size_t max_lines);

}  // namespace quorvane
