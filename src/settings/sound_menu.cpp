#include "settings/sound_menu.hpp"

#include "console/console.hpp"
#include "console/menu.hpp"
#include "core/game_state.hpp"
#include "core/places.hpp"

namespace quorvane {

void sound_menu() {
    // The tone length in clock ticks of each choice.
    static constexpr Menu<float, 2> kSoundMenu{
        {15, 29, "*     Set Sound"},
        {{
            {'A', "Sound On", 1.0f},
            {'B', "Sound Off", 0.0f},
        }},
    };

    set_numbered_line(line::kSoundMenuRows);
    draw_menu_screen(kSoundMenu);

    set_numbered_line(line::kSoundChoice);
    check_break();
    const float tone_ticks = read_menu_action(kSoundMenu);
    check_break();
    // No sample tone: the next tone heard is that of the next answer.
    game_state().tone_ticks = tone_ticks;
}

}  // namespace quorvane
