#include "questions/word_wrap.hpp"

#include "formats/utf8.hpp"

namespace quorvane {

std::optional<std::vector<std::string>> wrap_words(std::string_view text, std::size_t width,
                                                   std::size_t max_lines) {
    std::vector<std::string> lines;
    std::size_t line_length = 0;
    constexpr std::string_view kBlanks = " \t";
    for (std::size_t start = text.find_first_not_of(kBlanks); start != std::string_view::npos;) {
        const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const std::size_t word_length = utf8_length(word);
        if (word_length > width) return std::nullopt;
        if (!lines.empty() && line_length + 1 + word_length <= width) {
            lines.back() += ' ';
            lines.back() += word;
            line_length += 1 + word_length;
        } else {
            if (lines.size() == max_lines) return std::nullopt;
            lines.emplace_back(word);
            line_length = word_length;
        }
        start = text.find_first_not_of(kBlanks, end);
    }
    return lines;
}

}  // namespace quorvane
