#include "settings/color_menu.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/console.hpp"
#include "screens/menu_box.hpp"
#include "shell/stop.hpp"

namespace quorvane {

namespace {

struct ColorScheme {
    TextView letter;
    std::int16_t foreground;
    std::int16_t background;  // 9 and 10 count as 1 and 2: blue and green
};

}  // namespace

void color_menu() {
    static constexpr std::array<TextView, 5> kEntries{
        "*       A   White on Black ", "*       B   White on Blue ",  "*       C   Red on Black ",
        "*       D   Red on Green ",   "*       E   Black on White ",
    };
    static constexpr std::array<ColorScheme, 5> kSchemes{{
        {"a", 7, 0},
        {"b", 7, 9},
        {"c", 4, 0},
        {"d", 4, 10},
        {"e", 0, 7},
    }};

    set_numbered_line(67);
    draw_menu_screen({15, 39, "*   Choose Colors", kEntries});

    set_numbered_line(57);
    check_break();
    const Text choice =
        read_menu_choice(15, "enter your choice (A/B/C/D/E)", {"a", "b", "c", "d", "e"});
    check_break();
    const auto scheme = std::ranges::find(kSchemes, TextView(choice), &ColorScheme::letter);
    check_break();
    // The cells already drawn keep their colours; the next clear shows the new ones.
    set_colors(scheme->foreground, scheme->background);
}

}  // namespace quorvane
