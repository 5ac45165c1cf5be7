// The title screen: the banner row by row with a pause after each, the request line and the key.
#include "screens/title_screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/places.hpp"
#include "screen_rows.hpp"
#include "scripted_console.hpp"

namespace quorvane {
namespace {

using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

const std::vector<std::string> kTitleRows = {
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
    "press any key to continue...",
};
constexpr int kBannerRows = 22;

TEST(TitleScreen, TheBannerIsThreeBlocksOfStarsWithEmptyRowsBetweenAndAfter) {
    // The expected screen itself: blocks of 7, 7 and 5 art rows, each within 80 columns.
    for (int row = 1; row <= kBannerRows; ++row) {
        const std::string& text = kTitleRows[static_cast<std::size_t>(row - 1)];
        const bool empty = row == 8 || row == 16 || row == 22;
        EXPECT_EQ(text.empty(), empty) << "row " << row;
        EXPECT_EQ(text.find_first_not_of("* "), std::string::npos) << "row " << row;
        EXPECT_LE(text.size(), 80u) << "row " << row;
    }
    EXPECT_EQ(kTitleRows[16], kTitleRows[20]);  // block 3 ends as it begins
}

TEST(TitleScreen, DrawsTheBannerThenTheRequestLineAndWaitsOnRow24) {
    test_support::ScriptedConsole console;
    console.frontend.then({"x"});
    title_screen();
    const Screen& shown = console.frontend.presented().back();
    EXPECT_EQ(screen_text(shown), screen_of(kTitleRows));
    EXPECT_EQ(shown.cursor(), (Cursor{24, 1}));
    EXPECT_EQ(console.frontend.waits(), 1);
    EXPECT_EQ(screen_text(console.console.screen()), screen_of({}));
    EXPECT_EQ(console.console.screen().cursor(), (Cursor{1, 1}));
}

TEST(TitleScreen, EachBannerRowIsFollowedByAShortPause) {
    test_support::ScriptedConsole console;
    console.frontend.then({"x"});
    title_screen();
    // One screen shown at each pause, then one at the wait.
    const std::vector<Screen>& shown = console.frontend.presented();
    ASSERT_EQ(shown.size(), kBannerRows + 1u);
    for (int pause = 1; pause <= kBannerRows; ++pause) {
        const Screen& screen = shown[static_cast<std::size_t>(pause - 1)];
        EXPECT_EQ(screen.cursor(), (Cursor{pause + 1, 1})) << "pause " << pause;
        for (int row = 1; row <= kRows; ++row) {
            const std::string expected =
                row <= pause ? row_of(kTitleRows[static_cast<std::size_t>(row - 1)]) : row_of("");
            EXPECT_EQ(screen.row_text(row), expected) << "pause " << pause << ", row " << row;
        }
    }
    EXPECT_GT(console.frontend.paused_ms(), 0u);
    EXPECT_LT(console.frontend.paused_ms(), 1000u);
}

TEST(TitleScreen, AKeyTypedDuringTheBannerEndsTheWaitOnceTheRequestLineIsWritten) {
    test_support::ScriptedConsole console;
    Screen at_last_check;
    console.frontend.on_break_check = [&] {
        // The key arrives while block 2 is drawn.
        if (console.console.screen().cursor() == Cursor{10, 1}) console.frontend.type_ahead({"k"});
        at_last_check = console.console.screen();
    };
    title_screen();
    EXPECT_EQ(console.frontend.waits(), 0);
    EXPECT_TRUE(console.console.type_ahead().empty());
    // The check before the final clear still saw the whole screen.
    EXPECT_EQ(screen_text(at_last_check), screen_of(kTitleRows));
    EXPECT_EQ(screen_text(console.console.screen()), screen_of({}));
}

TEST(TitleScreen, LineGroup111LastsUntilTheFirstStepToTheNextBannerLine) {
    test_support::ScriptedConsole console;
    std::vector<std::pair<int, int>> checks;  // the cursor's row and the group at each check
    console.frontend.on_break_check = [&] {
        checks.emplace_back(console.console.screen().cursor().row, numbered_line());
    };
    console.frontend.then({"x"});
    set_numbered_line(line::kStartUp);
    title_screen();
    ASSERT_GE(checks.size(), 3u);
    // The clear's check and the first entry's are in 111; every later one in 777.
    EXPECT_EQ(checks[0].second, 111);
    EXPECT_EQ(checks[1].second, 111);
    for (std::size_t i = 2; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].second, 777) << "check " << i << " on row " << checks[i].first;
    }
    EXPECT_EQ(numbered_line(), 777);
}

}  // namespace
}  // namespace quorvane
