#include "settings/sound_menu.hpp"

#include <array>

#include "console/console.hpp"
#include "game/game_state.hpp"
#include "screens/menu_box.hpp"
#include "shell/stop.hpp"

namespace quorvane {

void sound_menu() {
    static constexpr std::array<TextView, 2> kEntries{
        "*       A   Sound On ",
        "*       B   Sound Off ",
    };

    set_numbered_line(57);
    draw_menu_screen({15, 29, "*     Set Sound", kEntries});

    set_numbered_line(36);
    check_break();
    const Text choice = read_menu_choice(15, "enter your choice (A/B)", {"a", "b"});
    check_break();
    // No sample tone: the next tone heard is that of the next answer.
    game_state().tone_ticks = choice == "a" ? 1.0f : 0.0f;
}

}  // namespace quorvane
