#pragma once
// Reading UTF-8 one character at a time, from a whole text or from input still arriving.
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text without a leading byte-order mark.
std::string_view without_byte_order_mark(std::string_view text);

// What the bytes at the start of a text hold.
struct Utf8Prefix {
    enum Status {
        complete,    // length bytes encode code_point
        incomplete,  // the text ends inside a well-formed beginning of length bytes
        malformed,   // the first length bytes (at least 1) begin no character; decoding
                     // starts afresh after them
    } status;
    char32_t code_point = 0;
    std::size_t length = 0;
};

// Overlong forms, surrogates and values beyond U+10FFFF are malformed. text must not be empty.
Utf8Prefix decode_utf8_prefix(std::string_view text);

struct Utf8Character {
    char32_t code_point;
    std::string_view bytes;  // the encoded character within the text
};

// The character at the start of text, or none when its bytes are not well-formed UTF-8.
// text must not be empty.
std::optional<Utf8Character> first_utf8_character(std::string_view text);

// The number of characters in text, counting each malformed byte as one.
std::size_t utf8_length(std::string_view text);

}  // namespace quorvane
