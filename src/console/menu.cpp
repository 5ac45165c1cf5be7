#include "console/menu.hpp"

#include <array>

#include "console/console.hpp"

namespace quorvane {

namespace {

// An entry's row: the letter in column 8 of the box and its label from column 12.
constexpr TextView kBeforeLetter = "*       ";
constexpr TextView kBeforeLabel = "   ";

void border(const MenuFrame& frame) {
    check_break();
    tab_to(frame.left);
    print_line(repeat_char(frame.span + 1, "*"));
}

void boxed_row(const MenuFrame& frame, TextView text) {
    check_break();
    tab_to(frame.left);
    print_text(text);
    tab_to(static_cast<std::int16_t>(frame.left + frame.span));
    print_line("*");
}

void empty_rows(int count) {
    for (int row = 0; row < count; ++row) {
        check_break();
        print_line("");
    }
}

// Written piece by piece, so that drawing a menu takes no memory; every row fits its line.
void entry_row(const MenuFrame& frame, char letter, TextView label) {
    check_break();
    tab_to(frame.left);
    print_text(kBeforeLetter);
    print_text(TextView(&letter, 1));
    print_text(kBeforeLabel);
    print_text(label);
    print_text(" ");
    tab_to(static_cast<std::int16_t>(frame.left + frame.span));
    print_line("*");
}

}  // namespace

void draw_menu_screen(const MenuFrame& frame, std::span<const char> letters,
                      std::span<const TextView> labels) {
    check_break();
    clear_screen();
    empty_rows(3);
    check_break();
    border(frame);
    boxed_row(frame, "*");
    boxed_row(frame, frame.title);
    check_break();
    tab_to(frame.left);
    print_text("*");
    print_text(repeat_char(frame.span - 1, "-"));
    print_line("*");
    for (std::size_t i = 0; i < letters.size(); ++i) entry_row(frame, letters[i], labels[i]);
    border(frame);
    empty_rows(2);
}

std::size_t read_menu_letter(const MenuFrame& frame, std::span<const char> letters) {
    constexpr TextView kPromptStart = "enter your choice (";
    std::array<char, kPromptStart.size() + 2 * kMaxMenuEntries> prompt{};
    std::array<char, kMaxMenuEntries> small_letters{};
    std::array<TextView, kMaxMenuEntries> accepted{};
    std::size_t length = kPromptStart.copy(prompt.data(), kPromptStart.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) prompt[length++] = '/';
        prompt[length++] = letters[i];
        small_letters[i] = lower_case(TextView(&letters[i], 1))[0];
        accepted[i] = TextView(&small_letters[i], 1);
    }
    prompt[length++] = ')';
    const Text choice = read_menu_choice(frame.left, TextView(prompt.data(), length),
                                         std::span(accepted.data(), letters.size()));
    return TextView(small_letters.data(), letters.size()).find(choice);
}

}  // namespace quorvane
