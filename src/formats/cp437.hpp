#pragma once
// The glyphs of code page 437, the character set of the PC text screen.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The code that shows as the no-break space, whose cell is empty like a blank.
inline constexpr std::uint8_t kNoBreakSpaceCode = 255;

// The Unicode code point drawn for a character code; codes 0 and 255 are an empty cell (U+0020).
char32_t cp437_glyph(std::uint8_t code);

// The UTF-8 bytes of that glyph (1 to 3 bytes), pointing into a static table.
std::string_view cp437_utf8(std::uint8_t code);

// The character code whose glyph is the code point; none when code page 437 lacks it.
// Code points below 128 map to themselves.
std::optional<std::uint8_t> cp437_code(char32_t code_point);

}  // namespace quorvane
