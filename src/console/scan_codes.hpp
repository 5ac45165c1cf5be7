#pragma once
// The PC keyboard's codes for keys without a character, and the two-byte key text they give.
#include <cstdint>

#include "console/text.hpp"

namespace quorvane {

namespace scan_code {
inline constexpr std::uint8_t kCtrl2 = 3;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPageUp = 132;
}  // namespace scan_code

enum class FunctionKeyModifier { kNone, kShift, kCtrl, kAlt };

// The code of F1 to F12 (number 1 to 12) alone or with one modifier.
constexpr std::uint8_t function_key_code(int number, FunctionKeyModifier modifier) {
    // F11 and F12 came later than F1 to F10 and got codes of their own, after 132.
    constexpr std::uint8_t kF1[] = {59, 84, 94, 104};
    constexpr std::uint8_t kF11[] = {133, 135, 137, 139};
    const auto index = static_cast<int>(modifier);
    return static_cast<std::uint8_t>(number <= 10 ? kF1[index] + number - 1
                                                  : kF11[index] + number - 11);
}

// Byte 0, then the code.
inline Text extended_key(std::uint8_t code) {
    return Text{'\0', static_cast<char>(code)};
}

}  // namespace quorvane
