#include "formats/utf8.hpp"

#include <cstdint>

namespace quorvane {

std::string_view without_byte_order_mark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

Utf8Prefix decode_utf8_prefix(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x80) return {Utf8Prefix::complete, lead, 1};
    std::size_t continuation_bytes = 0;
    char32_t code_point = 0;
    // The range of the first continuation byte excludes overlong forms, surrogates and
    // code points above U+10FFFF.
    std::uint8_t lowest = 0x80;
    std::uint8_t highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation_bytes = 1;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation_bytes = 2;
        code_point = lead & 0x0F;
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation_bytes = 3;
        code_point = lead & 0x07;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        return {Utf8Prefix::malformed, 0, 1};
    }
    for (std::size_t index = 1; index <= continuation_bytes; ++index) {
        if (index >= text.size()) return {Utf8Prefix::incomplete, 0, text.size()};
        const auto byte = static_cast<std::uint8_t>(text[index]);
        if (byte < lowest || byte > highest) return {Utf8Prefix::malformed, 0, index};
        code_point = (code_point << 6) | (byte & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {Utf8Prefix::complete, code_point, continuation_bytes + 1};
}

std::optional<Utf8Character> first_utf8_character(std::string_view text) {
    const Utf8Prefix prefix = decode_utf8_prefix(text);
    if (prefix.status != Utf8Prefix::complete) return std::nullopt;
    return Utf8Character{prefix.code_point, text.substr(0, prefix.length)};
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
