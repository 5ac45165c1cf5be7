#include "screens/title_screen.hpp"

#include <array>
#include <chrono>

#include "console/console.hpp"
#include "core/places.hpp"

namespace quorvane {

namespace {

// Short enough that the whole banner is up in well under a second.
constexpr std::chrono::milliseconds kRowPause{15};

}  // namespace

void title_screen() {
    // QUORVANE in three blocks: QUO and RVA seven rows high, NE five, an empty row after each.
    static constexpr std::array<TextView, 22> kBanner{
        "                   **********     **        **     **********",
        "                  **        **    **        **    **        **",
        "                  **        **    **        **    **        **",
        "                  **        **    **        **    **        **",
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
        "                            **      **    **********",
        "                            ****    **    **",
        "                            **  **  **    ********",
        "                            **    ****    **",
        "                            **      **    **********",
        "",
    };

    set_numbered_line(line::kInformation);
    check_break();
    clear_screen();
    for (TextView row : kBanner) {
        check_break();
        print_line(row);
        // Keys typed meanwhile stay in the type-ahead for the wait below.
        pause(kRowPause);
        set_numbered_line(line::kBannerRows);
    }
    check_break();
    print_line("press any key to continue...");
    wait_for_key();
    check_break();
    clear_screen();
}

}  // namespace quorvane
