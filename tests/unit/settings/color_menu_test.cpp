// The colour menu: its rows, its five schemes, the colours it leaves for what comes after.
#include "settings/color_menu.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/places.hpp"
#include "screen_rows.hpp"
#include "scripted_console.hpp"

namespace quorvane {
namespace {

using test_support::row_backgrounds;
using test_support::row_foregrounds;
using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

const std::vector<std::string> kMenuRows = {
    "",
    "",
    "",
    "              ****************************************",
    "              *                                      *",
    "              *   Choose Colors                      *",
    "              *--------------------------------------*",
    "              *       A   White on Black             *",
    "              *       B   White on Blue              *",
    "              *       C   Red on Black               *",
    "              *       D   Red on Green               *",
    "              *       E   Black on White             *",
    "              ****************************************",
    "",
    "",
    "              enter your choice (A/B/C/D/E)",
};
const std::string kPrompt = kMenuRows.back();

// Whether every cell of the screen, row 25 included, shows these colours.
testing::AssertionResult in_colors(const Screen& screen, int foreground, int background) {
    const std::string hex = "0123456789abcdef";
    for (int row = 1; row <= kRows; ++row) {
        if (row_foregrounds(screen, row) != std::string(kColumns, hex[foreground]) ||
            row_backgrounds(screen, row) != std::string(kColumns, hex[background])) {
            return testing::AssertionFailure()
                   << "row " << row << ": " << row_foregrounds(screen, row) << " on "
                   << row_backgrounds(screen, row);
        }
    }
    return testing::AssertionSuccess();
}

TEST(ColorMenu, DrawsTheBoxAndWaitsUnderThePrompt) {
    test_support::ScriptedConsole console;
    console.frontend.then({"a"});
    color_menu();
    ASSERT_EQ(console.frontend.presented().size(), 1u);
    const Screen& shown = console.frontend.presented().back();
    EXPECT_EQ(screen_text(shown), screen_of(kMenuRows));
    EXPECT_EQ(shown.cursor(), (Cursor{17, 1}));
}

TEST(ColorMenu, EachLetterInEitherCaseSetsItsSchemeFromTheNextClearOn) {
    const struct {
        const char* key;
        int foreground;
        int background;  // as shown: 9 and 10 count as 1 and 2
    } cases[] = {
        {"a", 7, 0}, {"B", 7, 1}, {"b", 7, 1}, {"c", 4, 0},
        {"D", 4, 2}, {"d", 4, 2}, {"E", 0, 7}, {"e", 0, 7},
    };
    for (const auto& c : cases) {
        test_support::ScriptedConsole console;
        console.frontend.then({c.key});
        color_menu();
        // Nothing is redrawn: the menu stays in the colours it was drawn in.
        EXPECT_TRUE(in_colors(console.console.screen(), 7, 0)) << c.key;
        EXPECT_EQ(screen_text(console.console.screen()), screen_of(kMenuRows)) << c.key;
        clear_screen();
        EXPECT_TRUE(in_colors(console.console.screen(), c.foreground, c.background)) << c.key;
        print_text("x");
        EXPECT_EQ(console.console.screen().cell(1, 1),
                  (Cell{'x', static_cast<std::uint8_t>(c.foreground),
                        static_cast<std::uint8_t>(c.background)}))
            << c.key;
    }
}

TEST(ColorMenu, TheMenuIsDrawnInTheColoursInForceWhenItIsCalled) {
    test_support::ScriptedConsole console;
    set_colors(4, 10);
    console.frontend.then({"a"});
    color_menu();
    EXPECT_TRUE(in_colors(console.frontend.presented().back(), 4, 2));
    EXPECT_TRUE(in_colors(console.console.screen(), 4, 2));
    clear_screen();
    EXPECT_TRUE(in_colors(console.console.screen(), 7, 0));
}

TEST(ColorMenu, RejectedKeysRepeatThePromptAndChangeNoColour) {
    test_support::ScriptedConsole console;
    console.frontend.then({"f", "1", Text("\0H", 2), "\x1b", "E"});
    color_menu();
    const Screen& last_wait = console.frontend.presented().back();
    for (int row = 16; row <= 20; ++row) {
        EXPECT_EQ(last_wait.row_text(row), row_of(kPrompt)) << "row " << row;
    }
    EXPECT_TRUE(in_colors(last_wait, 7, 0));
    clear_screen();
    EXPECT_TRUE(in_colors(console.console.screen(), 0, 7));
}

TEST(ColorMenu, DrawsInLineGroup67AndChoosesInGroup57) {
    test_support::ScriptedConsole console;
    std::vector<std::pair<int, int>> checks;  // the cursor's row and the group at each check
    console.frontend.on_break_check = [&] {
        checks.emplace_back(console.console.screen().cursor().row, numbered_line());
    };
    console.frontend.then({"z", "c"});
    set_numbered_line(line::kStartUp);
    color_menu();
    ASSERT_FALSE(checks.empty());
    for (const auto& [row, line] : checks) {
        EXPECT_EQ(line, row < 16 ? 67 : 57) << "row " << row;
    }
    EXPECT_EQ(checks.back().second, 57);
    EXPECT_EQ(numbered_line(), 57);
}

}  // namespace
}  // namespace quorvane
