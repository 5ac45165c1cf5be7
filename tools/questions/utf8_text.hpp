#pragma once
// Reading UTF-8 text one character at a time.
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text without a leading byte-order mark.
std::string_view without_byte_order_mark(std::string_view text);

struct Utf8Character {
    char32_t code_point;
    std::string_view bytes;  // the encoded character within the text
};

// The character at the start of text, or none when its bytes are not well-formed UTF-8
// (overlong forms, surrogates and values beyond U+10FFFF included). text must not be empty.
std::optional<Utf8Character> first_utf8_character(std::string_view text);

// The number of characters in text, counting each malformed byte as one.
std::size_t utf8_length(std::string_view text);

}  // namespace quorvane
