#include "formats/cp437.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {
namespace {

std::string utf8_of_codes(int first, int last) {
    std::string glyphs;
    for (int code = first; code <= last; ++code) {
        glyphs += cp437_utf8(static_cast<std::uint8_t>(code));
    }
    return glyphs;
}

// Decodes one well-formed UTF-8 sequence of 1 to 3 bytes; U+FFFD for anything else.
char32_t decode_utf8(std::string_view bytes) {
    auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
    };
    auto continuation = [&](std::size_t i) { return (unit(i) & 0xC0) == 0x80; };
    if (bytes.size() == 1 && unit(0) < 0x80) return unit(0);
    if (bytes.size() == 2 && (unit(0) & 0xE0) == 0xC0 && continuation(1)) {
        const char32_t value = (unit(0) & 0x1F) << 6 | (unit(1) & 0x3F);
        return value >= 0x80 ? value : U'\uFFFD';
    }
    if (bytes.size() == 3 && (unit(0) & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        const char32_t value = (unit(0) & 0x0F) << 12 | (unit(1) & 0x3F) << 6 | (unit(2) & 0x3F);
        return value >= 0x800 ? value : U'\uFFFD';
    }
    return U'\uFFFD';
}

TEST(Cp437Test, ControlCodesShowTheirClassicGlyphs) {
    EXPECT_EQ(utf8_of_codes(1, 31), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
    EXPECT_EQ(cp437_utf8(127), "⌂");
}

TEST(Cp437Test, PrintableAsciiShowsItself) {
    for (int code = 32; code <= 126; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(cp437_glyph(static_cast<std::uint8_t>(code)), static_cast<char32_t>(code));
        EXPECT_EQ(cp437_utf8(static_cast<std::uint8_t>(code)),
                  std::string(1, static_cast<char>(code)));
    }
}

TEST(Cp437Test, UpperHalfIsTheStandardPcCharacterSet) {
    EXPECT_EQ(utf8_of_codes(128, 254),
              "ÇüéâäàåçêëèïîìÄÅ"
              "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
              "áíóúñÑªº¿⌐¬½¼¡«»"
              "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
              "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
              "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
              "αßΓπΣσµτΦΘΩδ∞φε∩"
              "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■");
}

TEST(Cp437Test, CodesZeroAndTwoFiftyFiveAreEmptyCells) {
    for (std::uint8_t code : {std::uint8_t{0}, std::uint8_t{255}}) {
        SCOPED_TRACE(int{code});
        EXPECT_EQ(cp437_glyph(code), U' ');
        EXPECT_EQ(cp437_utf8(code), " ");
    }
}

TEST(Cp437Test, Utf8IsTheEncodingOfTheGlyph) {
    for (int code = 0; code <= 255; ++code) {
        SCOPED_TRACE(code);
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_EQ(decode_utf8(cp437_utf8(byte)), cp437_glyph(byte));
    }
}

TEST(Cp437Test, EveryVisibleGlyphLeadsBackToItsCode) {
    for (int code = 1; code <= 254; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(cp437_code(cp437_glyph(static_cast<std::uint8_t>(code))), code);
    }
}

TEST(Cp437Test, ReverseLookupAtTheEdges) {
    struct Case {
        char32_t code_point;
        std::optional<std::uint8_t> code;
    };
    const Case cases[] = {
        {U'\0', 0},
        {U' ', 32},
        {U'A', 65},
        {U'\x07', 7},
        {U'\x7F', 127},
        {U'\u2302', 127},
        {U'\u00A0', 255},
        {U'\u263A', 1},
        {U'\u25BC', 31},
        {U'\u00C7', 128},
        {U'\u20AC', std::nullopt},
        {U'\U0001F600', std::nullopt},
        {U'\u00FE', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.code_point));
        EXPECT_EQ(cp437_code(c.code_point), c.code);
    }
}

}  // namespace
}  // namespace quorvane
