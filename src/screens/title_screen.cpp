#include "screens/title_screen.hpp"

#include <algorithm>
#include <array>
#include <chrono>

#include "console/console.hpp"
#include "shell/stop.hpp"

namespace quorvane {

namespace {

// Short enough that the whole banner is up in well under a second.
constexpr std::chrono::milliseconds kRowPause{15};

}  // namespace

void title_screen() {
    // QUORVANE in three blocks: QUO and RVA seven rows high, NE five. Entries 5 and 18 are
    // left empty and, like 21 and 22 (two repeats that keep block 3 at five rows), passed over;
    // entry 27 is never reached.
    static constexpr std::array<TextView, 27> kBanner{
        "                   **********     **        **     **********",
        "                  **        **    **        **    **        **",
        "                  **        **    **        **    **        **",
        "                  **        **    **        **    **        **",
        "",
        "                  **    **  **    **        **    **        **",
        "                  **      ***     **        **    **        **",
        "                   ******** **     **********      **********",
        "",
        "                  ***********     **        **        ****",
        "                  **        **    **        **       **  **",
        "                  **        **     **      **       **    **",
        "                  ***********      **      **      **      **",
        "                  **     **         **    **      ************",
        "                  **       **        **  **       **        **",
        "                  **        **        ****        **        **",
        "",
        "",
        "                            **      **    **********",
        "                            ****    **    **",
        "                            ****    **    **",
        "                            ****    **    **",
        "                            **  **  **    ********",
        "                            **    ****    **",
        "                            **      **    **********",
        "",
        "",
    };
    static constexpr std::array<int, 4> kPassedOver{5, 18, 21, 22};

    set_numbered_line(111);
    check_break();
    clear_screen();
    for (int entry = 1; entry <= 26; ++entry) {
        check_break();
        if (std::ranges::find(kPassedOver, entry) == kPassedOver.end()) {
            print_line(kBanner[static_cast<std::size_t>(entry - 1)]);
            // Keys typed meanwhile stay in the type-ahead for the wait below.
            pause(kRowPause);
        }
        set_numbered_line(777);
    }
    check_break();
    print_line("press any key to continue...");
    wait_for_key();
    check_break();
    clear_screen();
}

}  // namespace quorvane
