#include "web/web_keys.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/scan_codes.hpp"
#include "formats/cp437.hpp"
#include "formats/utf8.hpp"

namespace quorvane {

namespace {

constexpr std::uint8_t kCtrlPrintScreen = 114;
constexpr char kEnter = '\r';
constexpr char kCtrlEnter = '\n';
constexpr char kTab = '\t';
constexpr char kBackspace = '\x08';
constexpr char kCtrlBackspace = '\x7f';
constexpr char kEsc = '\x1b';
// Marks of the separate cursor block on the PC: a key with such a code never arrives.
constexpr std::uint8_t kCursorBlockMarkers[] = {224, 240};

// A cursor-block key and its code alone (with or without Shift) and with Ctrl; 0: Ctrl with
// it is not recognised.
struct CursorKey {
    std::string_view name;
    std::uint8_t code;
    std::uint8_t ctrl_code;
};
constexpr CursorKey kCursorKeys[] = {
    {"ArrowUp", scan_code::kUp, 0},
    {"ArrowDown", scan_code::kDown, 0},
    {"ArrowLeft", scan_code::kLeft, scan_code::kCtrlLeft},
    {"ArrowRight", scan_code::kRight, scan_code::kCtrlRight},
    {"Home", scan_code::kHome, scan_code::kCtrlHome},
    {"End", scan_code::kEnd, scan_code::kCtrlEnd},
    {"PageUp", scan_code::kPageUp, scan_code::kCtrlPageUp},
    {"PageDown", scan_code::kPageDown, scan_code::kCtrlPageDown},
    {"Insert", scan_code::kInsert, 0},
    {"Delete", scan_code::kDelete, 0},
};

// Alt with a key goes by the physical key, whatever character the layout puts on it.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kAltRows{{
    {"QWERTYUIOP", 16},
    {"ASDFGHJKL", 30},
    {"ZXCVBNM", 44},
}};
constexpr std::pair<std::string_view, std::uint8_t> kAltDigitKeys[] = {
    {"Digit1", 120}, {"Digit2", 121}, {"Digit3", 122}, {"Digit4", 123},
    {"Digit5", 124}, {"Digit6", 125}, {"Digit7", 126}, {"Digit8", 127},
    {"Digit9", 128}, {"Digit0", 129}, {"Minus", 130},  {"Equal", 131},
};

KeyPress key(Text text) {
    return {KeyPress::key, std::move(text)};
}
KeyPress extended(std::uint8_t code) {
    return key(extended_key(code));
}
const KeyPress kDropped{};

int modifier_count(const DomKey& event) {
    return int{event.shift} + int{event.ctrl} + int{event.alt};
}

std::optional<KeyPress> function_key(const DomKey& event) {
    if (event.key.size() < 2 || event.key.size() > 3 || event.key[0] != 'F') return {};
    int number = 0;
    for (const char digit : event.key.substr(1)) {
        if (digit < '0' || digit > '9') return {};
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > 12) return {};
    if (modifier_count(event) > 1) return kDropped;
    const FunctionKeyModifier modifier = event.shift  ? FunctionKeyModifier::kShift
                                         : event.ctrl ? FunctionKeyModifier::kCtrl
                                         : event.alt  ? FunctionKeyModifier::kAlt
                                                      : FunctionKeyModifier::kNone;
    return extended(function_key_code(number, modifier));
}

std::optional<KeyPress> cursor_key(const DomKey& event) {
    for (const CursorKey& cursor : kCursorKeys) {
        if (event.key != cursor.name) continue;
        if (event.alt) return kDropped;
        if (event.ctrl) return cursor.ctrl_code != 0 ? extended(cursor.ctrl_code) : kDropped;
        return extended(cursor.code);
    }
    return {};
}

std::optional<KeyPress> control_key(const DomKey& event) {
    const bool plain = !event.ctrl && !event.alt;
    if (event.key == "Enter") {
        if (event.alt) return kDropped;
        return key(Text(1, event.ctrl ? kCtrlEnter : kEnter));
    }
    if (event.key == "Tab") {
        if (event.ctrl || event.alt) return kDropped;
        return event.shift ? extended(scan_code::kShiftTab) : key(Text(1, kTab));
    }
    if (event.key == "Backspace") {
        if (event.alt) return kDropped;
        return key(Text(1, event.ctrl ? kCtrlBackspace : kBackspace));
    }
    if (event.key == "Escape") return plain ? key(Text(1, kEsc)) : kDropped;
    if (event.key == "PrintScreen") return event.ctrl ? extended(kCtrlPrintScreen) : kDropped;
    return {};
}

std::optional<KeyPress> alt_key(const DomKey& event) {
    if (!event.alt || event.ctrl) return {};
    constexpr std::string_view kLetterPrefix = "Key";
    if (event.code.size() == kLetterPrefix.size() + 1 && event.code.starts_with(kLetterPrefix)) {
        const char letter = event.code.back();
        for (const auto& [row, first_code] : kAltRows) {
            const auto column = row.find(letter);
            if (column != std::string_view::npos)
                return extended(static_cast<std::uint8_t>(first_code + column));
        }
    }
    for (const auto& [code, scan] : kAltDigitKeys) {
        if (event.code == code) return extended(scan);
    }
    return kDropped;
}

// The key is one character: its code point, when the key names exactly one.
std::optional<char32_t> single_character(std::string_view key) {
    if (key.empty() || utf8_length(key) != 1) return {};
    const std::optional<Utf8Character> character = first_utf8_character(key);
    if (!character || character->bytes.size() != key.size()) return {};
    return character->code_point;
}

std::optional<KeyPress> ctrl_character(const DomKey& event, char32_t character) {
    if (!event.ctrl || event.alt) return {};
    if (character == '\\') return KeyPress{KeyPress::ctrl_break, {}};
    if ((character == '2' || character == '@' || character == ' ') && !event.shift)
        return extended(scan_code::kCtrl2);
    char32_t letter = character;
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    // Ctrl+W closes the browser's tab: the browser keeps it.
    if (letter == 'w') return kDropped;
    if (letter >= 'a' && letter <= 'z') return key(Text(1, static_cast<char>(letter - 'a' + 1)));
    return kDropped;
}

}  // namespace

KeyPress translate_dom_key(const DomKey& event) {
    if (event.meta) return kDropped;
    const bool break_key = event.key == "Pause" || event.key == "Cancel" ||
                           event.key == "ScrollLock" || event.code == "Backslash";
    if (event.ctrl && !event.alt && break_key) return {KeyPress::ctrl_break, {}};
    if (auto pressed = function_key(event)) return *pressed;
    if (auto pressed = cursor_key(event)) return *pressed;
    if (auto pressed = control_key(event)) return *pressed;
    const std::optional<char32_t> character = single_character(event.key);
    // Ctrl and Alt together type the third character of a key on many layouts (AltGr).
    const bool alt_graph = event.ctrl && event.alt;
    if (character && !alt_graph) {
        if (auto pressed = ctrl_character(event, *character)) return *pressed;
    }
    if (!alt_graph) {
        if (auto pressed = alt_key(event)) return *pressed;
    }
    if (!character) return kDropped;
    const std::optional<std::uint8_t> code = cp437_code(*character);
    if (!code) return kDropped;
    for (const std::uint8_t marker : kCursorBlockMarkers) {
        if (*code == marker) return kDropped;
    }
    return key(Text(1, static_cast<char>(*code)));
}

}  // namespace quorvane
