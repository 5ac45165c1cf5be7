// The sound menu: its rows, the tone length it sets, and the silence of sound off.
#include "settings/sound_menu.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_state.hpp"
#include "core/places.hpp"
#include "screen_rows.hpp"
#include "scripted_console.hpp"

namespace quorvane {
namespace {

using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

const std::vector<std::string> kMenuRows = {
    "",
    "",
    "",
    "              ******************************",
    "              *                            *",
    "              *     Set Sound              *",
    "              *----------------------------*",
    "              *       A   Sound On         *",
    "              *       B   Sound Off        *",
    "              ******************************",
    "",
    "",
    "              enter your choice (A/B)",
};

class SoundMenuTest : public ::testing::Test {
  protected:
    void SetUp() override { game_state() = GameState{}; }
    void TearDown() override { game_state() = GameState{}; }

    test_support::ScriptedConsole console_;
};

TEST_F(SoundMenuTest, DrawsTheBoxAndWaitsUnderThePrompt) {
    console_.frontend.then({"a"});
    sound_menu();
    ASSERT_EQ(console_.frontend.presented().size(), 1u);
    const Screen& shown = console_.frontend.presented().back();
    EXPECT_EQ(screen_text(shown), screen_of(kMenuRows));
    EXPECT_EQ(shown.cursor(), (Cursor{14, 1}));
}

TEST_F(SoundMenuTest, ALetterInEitherCaseSetsExactlyOneOrZeroAndPlaysNothing) {
    const struct {
        const char* key;
        float before;
        float after;
    } cases[] = {
        {"a", 0.0f, 1.0f}, {"A", 0.25f, 1.0f}, {"a", 1.0f, 1.0f},
        {"b", 1.0f, 0.0f}, {"B", 3.5f, 0.0f},  {"b", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        test_support::ScriptedConsole console;
        game_state().tone_ticks = c.before;
        console.frontend.then({c.key});
        sound_menu();
        EXPECT_EQ(game_state().tone_ticks, c.after) << c.key << " from " << c.before;
        EXPECT_TRUE(console.tones.events().empty()) << c.key;
        EXPECT_FALSE(console.tones.queue().running()) << c.key;
    }
}

TEST_F(SoundMenuTest, RejectedKeysRepeatThePromptAndKeepTheValue) {
    game_state().tone_ticks = 1;
    console_.frontend.then({"c", "\r", Text("\0;", 2), "1"});
    EXPECT_THROW(sound_menu(), test_support::ScriptEnded);
    EXPECT_EQ(game_state().tone_ticks, 1.0f);
    const Screen& last_wait = console_.frontend.presented().back();
    for (int row = 13; row <= 17; ++row) {
        EXPECT_EQ(last_wait.row_text(row), row_of(kMenuRows.back())) << "row " << row;
    }
}

TEST_F(SoundMenuTest, SoundOffMakesEveryToneSilentAndImmediateSoundOnAudible) {
    console_.frontend.then({"b"});
    sound_menu();
    const std::uint64_t before = console_.tones.now();
    play_tone(800, game_state().tone_ticks);
    EXPECT_EQ(console_.tones.now(), before);  // no wait
    console_.tones.advance(100);
    EXPECT_TRUE(console_.tones.started().empty());

    console_.frontend.then({"a"});
    sound_menu();
    play_tone(800, game_state().tone_ticks);
    console_.tones.advance(100);
    ASSERT_EQ(console_.tones.started().size(), 1u);
    EXPECT_EQ(console_.tones.started()[0].frequency, 800);
}

TEST_F(SoundMenuTest, DrawsInLineGroup57AndChoosesInGroup36) {
    test_support::ScriptedConsole console;
    std::vector<std::pair<int, int>> checks;  // the cursor's row and the group at each check
    console.frontend.on_break_check = [&] {
        checks.emplace_back(console.console.screen().cursor().row, numbered_line());
    };
    console.frontend.then({"x", "b"});
    set_numbered_line(line::kStartUp);
    sound_menu();
    ASSERT_FALSE(checks.empty());
    for (const auto& [row, line] : checks) {
        EXPECT_EQ(line, row < 13 ? 57 : 36) << "row " << row;
    }
    EXPECT_EQ(numbered_line(), 36);
}

}  // namespace
}  // namespace quorvane
