#include <array>
#include <utility>

#include "console/console.hpp"
#include "data/data_files.hpp"
#include "game/game_state.hpp"
#include "game/play_game.hpp"
#include "screens/about_screen.hpp"
#include "screens/how_to_play_screen.hpp"
#include "screens/menu_box.hpp"
#include "screens/sibling_screen.hpp"
#include "screens/title_screen.hpp"
#include "settings/color_menu.hpp"
#include "settings/sound_menu.hpp"
#include "shell/program.hpp"
#include "shell/stop.hpp"

namespace quorvane {

namespace {

void draw_main_menu() {
    set_numbered_line(2);
    static constexpr std::array<TextView, 7> kEntries{
        "*       A   How to Play ", "*       B   Start Game ",     "*       C   Set Color ",
        "*       D   Set Sound ",   "*       E   About Quorvane ", "*       F   About Malvenor ",
        "*       Q   Quit ",
    };
    draw_menu_screen({15, 39, "*     Quorvane Main Menu", kEntries});
}

}  // namespace

void program_start() {
    set_numbered_line(0);
    check_break();
    open_data_files();
    check_break();
    title_screen();
    check_break();
    game_state().tone_ticks = 1;
    check_break();
    game_state().database_size = 100;
    check_break();
    main_menu();
}

void main_menu() {
    for (;;) {
        draw_main_menu();
        set_numbered_line(66);
        check_break();
        const Text choice = read_menu_choice(15, "enter your choice (A/B/C/D/E/F/Q)",
                                             {"a", "b", "c", "d", "e", "f", "q"});
        check_break();
        if (choice == "q") {
            close_all_files();
            normal_end();
        }
        static constexpr std::array<std::pair<char, void (*)()>, 6> kOperations{{
            {'a', how_to_play_screen},
            {'b', play_game},
            {'c', color_menu},
            {'d', sound_menu},
            {'e', about_screen},
            {'f', sibling_screen},
        }};
        for (const auto& [letter, operation] : kOperations) {
            if (choice[0] == letter) operation();
        }
    }
}

}  // namespace quorvane
