#include "settings/color_menu.hpp"

#include <cstdint>

#include "console/console.hpp"
#include "console/menu.hpp"
#include "core/places.hpp"

namespace quorvane {

namespace {

struct ColorScheme {
    std::int16_t foreground;
    std::int16_t background;  // 9 and 10 count as 1 and 2: blue and green
};

}  // namespace

void color_menu() {
    static constexpr Menu<ColorScheme, 5> kColorMenu{
        {15, 39, "*   Choose Colors"},
        {{
            {'A', "White on Black", {7, 0}},
            {'B', "White on Blue", {7, 9}},
            {'C', "Red on Black", {4, 0}},
            {'D', "Red on Green", {4, 10}},
            {'E', "Black on White", {0, 7}},
        }},
    };

    set_numbered_line(line::kColorMenuRows);
    draw_menu_screen(kColorMenu);

    set_numbered_line(line::kColorChoice);
    check_break();
    const ColorScheme scheme = read_menu_action(kColorMenu);
    check_break();
    check_break();
    // The cells already drawn keep their colours; the next clear shows the new ones.
    set_colors(scheme.foreground, scheme.background);
}

}  // namespace quorvane
