#include "game/questions_per_team_menu.hpp"

#include <array>
#include <cstdint>

#include "console/console.hpp"
#include "game/game_state.hpp"
#include "screens/menu_box.hpp"
#include "shell/stop.hpp"

namespace quorvane {

void questions_per_team_menu() {
    struct Choice {
        TextView letter;
        std::int16_t questions_per_team;
    };
    static constexpr std::array<TextView, 4> kEntries{
        "*       A   5 ",
        "*       B   10 ",
        "*       C   15 ",
        "*       D   20 ",
    };
    static constexpr std::array<Choice, 4> kChoices{{{"a", 5}, {"b", 10}, {"c", 15}, {"d", 20}}};

    set_numbered_line(777);
    draw_menu_screen({15, 49, "*   Choose number of questions for each team", kEntries});

    set_numbered_line(67);
    check_break();
    const Text choice = read_menu_choice(15, "enter your choice (A/B/C/D)", {"a", "b", "c", "d"});
    check_break();
    for (const Choice& entry : kChoices) {
        if (choice == entry.letter) game_state().questions_per_team = entry.questions_per_team;
    }
}

}  // namespace quorvane
