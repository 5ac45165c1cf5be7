// Key reading and tones as every screen uses them, on the scripted console.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fatal_error.hpp"
#include "core/program_end.hpp"
#include "screen_rows.hpp"
#include "scripted_console.hpp"

namespace quorvane {
namespace {

using test_support::row_of;

TEST(LowerCase, ChangesOnlyTheCapitalLetters) {
    const std::pair<Text, Text> cases[] = {
        {"", ""},
        {"ABCXYZ", "abcxyz"},
        {"@[`{", "@[`{"},  // the neighbours of A-Z and a-z
        {"aQ1-", "aq1-"},
        {Text("\0;", 2), Text("\0;", 2)},
        {"\x8e\xc4\x1b", "\x8e\xc4\x1b"},
    };
    for (const auto& [text, lower] : cases) EXPECT_EQ(lower_case(text), lower) << text;
}

class KeyWaitTest : public ::testing::Test {
  protected:
    test_support::ScriptedConsole console_;
};

TEST_F(KeyWaitTest, WaitForKeyEndsOnAnyKeyItReturns) {
    for (const Text& key : {Text("\x03"), Text("\0H", 2), Text("x")}) {
        console_.frontend.then({key});
        wait_for_key();
    }
    EXPECT_THROW(wait_for_key(), test_support::ScriptEnded);
}

TEST_F(KeyWaitTest, ABreakDuringWaitForKeyActsOnlyAtTheNextCheck) {
    console_.frontend.then_break();
    console_.frontend.then({"k"});
    wait_for_key();  // returns on "k", the break still pending
    try {
        check_break();
        FAIL() << "the pending break must stop the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.kind, ProgramEnd::breaking);
    }
    check_break();  // one request, taken once
}

TEST_F(KeyWaitTest, ReadMenuChoiceReturnsTheLowerCaseLetterAndRepeatsThePrompt) {
    console_.frontend.then({"D", "b"});
    clear_screen();
    EXPECT_EQ(read_menu_choice(40, "enter response (A/B/C/Q)", {"a", "b", "c", "q"}), "b");
    EXPECT_EQ(console_.console.screen().row_text(1), row_of("enter response (A/B/C/Q)", 40));
    EXPECT_EQ(console_.console.screen().row_text(2), row_of("enter response (A/B/C/Q)", 40));
    EXPECT_EQ(console_.console.screen().row_text(3), row_of(""));
}

class ToneTest : public ::testing::Test {
  protected:
    test_support::VirtualTonePlayer& tones() { return console_.tones; }
    test_support::ScriptedConsole console_;
};

TEST_F(ToneTest, RefusedArgumentsAreAFatalStop) {
    const std::pair<std::int16_t, float> refused[] = {
        {200, -1.0f}, {200, -0.0f}, {200, 65535.5f + 1}, {200, 70000.0f},
        {36, 1.0f},   {1, 1.0f},    {-200, 1.0f},
    };
    for (const auto& [frequency, duration] : refused) {
        try {
            play_tone(frequency, duration);
            ADD_FAILURE() << frequency << " Hz, " << duration;
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.kind, ProgramEnd::fatal);
            EXPECT_EQ(end.error, illegal_function_call);
        }
    }
    EXPECT_TRUE(tones().started().empty());
}

TEST_F(ToneTest, AcceptedEdgesOfTheRanges) {
    play_tone(37, 1);
    play_tone(32767, 1);
    play_tone(0, 1);  // a rest
    tones().advance(200);
    const std::vector<Tone> expected = {{37, 33}, {32767, 33}, {0, 33}};
    EXPECT_EQ(tones().started(), expected);
}

TEST_F(ToneTest, TwoTonesFollowEachOtherWithoutAGap) {
    play_tone(200, 1);
    play_tone(400, 1);
    EXPECT_EQ(tones().now(), 0u);  // neither call waited
    tones().advance(100);
    const auto& events = tones().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].tick, 1u);
    EXPECT_EQ(events[0].change.tone, (Tone{200, 33}));
    EXPECT_EQ(events[1].tick, 34u);
    EXPECT_EQ(events[1].change.tone, (Tone{400, 33}));
    EXPECT_EQ(events[2].tick, 67u);
    EXPECT_EQ(events[2].change.kind, ToneChange::silenced);
}

TEST_F(ToneTest, SixTonesPlayBackToBackAndTheLastCallReturnsTwoTonesEarly) {
    for (int i = 0; i < 6; ++i) play_tone(static_cast<std::int16_t>(200 + 100 * i), 1);
    const std::uint64_t returned = tones().now();
    tones().wait_until_silent();
    const std::uint64_t silent = tones().now();
    EXPECT_EQ(tones().started().size(), 6u);
    EXPECT_EQ(silent - 1, 198u);  // started at tick 1, 6 x 33 ticks
    EXPECT_NEAR(static_cast<double>(silent - returned), 66.0, 2.0);
}

// play_tone checks for a break on every pass of its wait: a break pressed while it waits for
// room stops the program before its tone is queued.
TEST_F(ToneTest, ABreakWhilePlayToneWaitsStopsBeforeTheToneIsQueued) {
    play_tone(200, 1);
    play_tone(400, 1);
    int checks = 0;
    console_.frontend.on_break_check = [&] {
        if (++checks == 10) console_.frontend.press_break();
    };
    try {
        play_tone(300, 1);
        FAIL() << "the break must stop the wait";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.kind, ProgramEnd::breaking);
    }
    EXPECT_EQ(checks, 10) << "one check a pass, the break taken at once";
    EXPECT_EQ(tones().now(), 9u) << "one player tick a pass";
    tones().advance(200);
    const std::vector<Tone> heard = {{200, 33}, {400, 33}};
    EXPECT_EQ(tones().started(), heard);
}

TEST_F(ToneTest, DurationZeroCutsOffAndTinyDurationsDoNothing) {
    play_tone(200, 1);
    play_tone(400, 1);
    tones().advance(10);
    play_tone(300, 0);
    EXPECT_FALSE(tones().queue().running());
    EXPECT_EQ(tones().queue().queued(), 0u);
    play_tone(300, 0.02f);  // 22 x 0.02 rounds to 0
    EXPECT_FALSE(tones().queue().running());
    EXPECT_EQ(tones().started().size(), 1u);
}

TEST_F(ToneTest, TheBellWaitsForTheToneThenRings) {
    play_tone(200, 2);
    clear_screen();
    print_text(
        "a\x07"
        "b");
    EXPECT_TRUE(console_.frontend.bell_rung());
    EXPECT_GE(tones().now(), 67u);
    EXPECT_FALSE(tones().queue().running());
    EXPECT_EQ(console_.console.screen().row_text(1), row_of("ab"));
}

}  // namespace
}  // namespace quorvane
