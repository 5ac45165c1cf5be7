#include "screens/menu_box.hpp"

#include "console/console.hpp"
#include "shell/stop.hpp"

namespace quorvane {

namespace {

void border(const MenuBox& box) {
    check_break();
    tab_to(box.left);
    print_line(repeat_char(box.span + 1, "*"));
}

void boxed_row(const MenuBox& box, TextView text) {
    check_break();
    tab_to(box.left);
    print_text(text);
    tab_to(static_cast<std::int16_t>(box.left + box.span));
    print_line("*");
}

void empty_rows(int count) {
    for (int row = 0; row < count; ++row) {
        check_break();
        print_line("");
    }
}

}  // namespace

void draw_menu_box(const MenuBox& box) {
    border(box);
    boxed_row(box, "*");
    boxed_row(box, box.title);
    check_break();
    tab_to(box.left);
    print_text("*");
    print_text(repeat_char(box.span - 1, "-"));
    print_line("*");
    for (TextView entry : box.entries) boxed_row(box, entry);
    border(box);
}

void draw_menu_screen(const MenuBox& box) {
    check_break();
    clear_screen();
    empty_rows(3);
    check_break();
    draw_menu_box(box);
    empty_rows(2);
}

}  // namespace quorvane
