#pragma once
// A browser's keydown event as the game's key text: characters as their code page 437 codes,
// the keys without a character as the PC's two-byte codes, Ctrl+Break noted apart.
#include <string_view>

#include "console/text.hpp"

namespace quorvane {

// What the event's key and code name, and which modifiers were held.
struct DomKey {
    std::string_view key;   // KeyboardEvent.key: the character, or the key's name
    std::string_view code;  // KeyboardEvent.code: the physical key, for Alt with a key
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

struct KeyPress {
    enum Kind { dropped, key, ctrl_break } kind = dropped;
    Text text;  // for key
};

KeyPress translate_dom_key(const DomKey& event);

}  // namespace quorvane
