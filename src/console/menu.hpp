#pragma once
// The boxed menus, each drawn from one table: a title, and entries of a letter, a label and
// what the letter does. The rows, the accepted letters and the prompt all come from it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/text.hpp"

namespace quorvane {

// The box: sides at the left column and at left + span, borders span + 1 wide.
struct MenuFrame {
    std::int16_t left;
    std::int16_t span;
    TextView title;  // begins with the left side's "*"
};

inline constexpr std::size_t kMaxMenuEntries = 9;

template <typename Action>
struct MenuEntry {
    char letter;  // a capital, shown as it stands; its small letter is accepted too
    TextView label;
    Action action;
};

template <typename Action, std::size_t N>
struct Menu {
    static_assert(N <= kMaxMenuEntries, "a menu's letters fit its prompt");
    MenuFrame frame;
    std::array<MenuEntry<Action>, N> entries;
};

// A whole menu screen above its prompt: a cleared screen, three empty rows, the box and two
// empty rows; a break is checked before every step and row.
void draw_menu_screen(const MenuFrame& frame, std::span<const char> letters,
                      std::span<const TextView> labels);

// "enter your choice (A/B/...)" at the menu's left column until one of the letters is typed;
// the index of that letter.
std::size_t read_menu_letter(const MenuFrame& frame, std::span<const char> letters);

template <typename Action, std::size_t N>
std::array<char, N> menu_letters(const Menu<Action, N>& menu) {
    std::array<char, N> letters{};
    for (std::size_t i = 0; i < N; ++i) letters[i] = menu.entries[i].letter;
    return letters;
}

template <typename Action, std::size_t N>
void draw_menu_screen(const Menu<Action, N>& menu) {
    std::array<TextView, N> labels{};
    for (std::size_t i = 0; i < N; ++i) labels[i] = menu.entries[i].label;
    draw_menu_screen(menu.frame, menu_letters(menu), labels);
}

// The action of the entry whose letter is typed.
template <typename Action, std::size_t N>
const Action& read_menu_action(const Menu<Action, N>& menu) {
    return menu.entries[read_menu_letter(menu.frame, menu_letters(menu))].action;
}

}  // namespace quorvane
