#include "questions/utf8_text.hpp"

namespace quorvane {

std::string_view without_byte_order_mark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

std::optional<Utf8Character> first_utf8_character(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Utf8Character{lead, text.substr(0, 1)};

    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code_point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code_point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code_point = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code_point = code_point << 6 | (byte(i) & 0x3F);
    }
    if (code_point < smallest || code_point > 0x10FFFF) return std::nullopt;
    if (code_point >= 0xD800 && code_point <= 0xDFFF) return std::nullopt;
    return Utf8Character{code_point, text.substr(0, length)};
}

std::size_t utf8_length(std::string_view text) {
    std::size_t length = 0;
    while (!text.empty()) {
        const std::optional<Utf8Character> character = first_utf8_character(text);
        text.remove_prefix(character ? character->bytes.size() : 1);
        ++length;
    }
    return length;
}

}  // namespace quorvane
