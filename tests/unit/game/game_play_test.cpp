// Whole games on the scripted console: ten turns taking turns between the teams, the results
// box, the fanfare, the cursor carried into the next game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/tone_queue.hpp"
#include "core/game_state.hpp"
#include "core/places.hpp"
#include "game_fixture.hpp"
#include "question_fixture.hpp"
#include "screen_rows.hpp"

namespace quorvane {
namespace {

using test_support::answering;
using test_support::GameRun;
using test_support::kAtContinuePrompt;
using test_support::kAtResponsePrompt;
using test_support::kAtResultsPrompt;
using test_support::numbered_question;
using test_support::numbered_question_file;
using test_support::progress_bytes;
using test_support::question_file_of;
using test_support::QuestionTexts;
using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

const std::vector<std::string> kResultsScreen = {
    "              ++++++++++++++++++++++++++++++++++++++++++++++++++",
    "              +                                                +",
    "              + Final results:     Visitors 4       Home 2     +",
    "              +                                                +",
    "              ++++++++++++++++++++++++++++++++++++++++++++++++++",
    "",
    "",
    "press any key to continue...",
};

const std::vector<Tone> kFanfare = {{200, 33}, {400, 33}, {200, 33},
                                    {400, 33}, {200, 33}, {400, 33}};

// One turn of the game of 5 per team below: the record's letter, the response, and the
// scoreboard shown before the answer.
struct Turn {
    char stored;
    Text response;
    bool right;
    int visitors_asked, visitors_correct, home_asked, home_correct;
};

const std::vector<Turn> kTurns = {
    {'A', "a", true, 0, 0, 0, 0},  {'B', "c", false, 1, 1, 0, 0}, {'c', "C", true, 1, 1, 1, 0},
    {'D', "a", false, 2, 2, 1, 0}, {'B', "b", true, 2, 2, 2, 0},  {'C', "a", false, 3, 3, 2, 0},
    {'A', "A", true, 3, 3, 3, 0},  {'b', "b", true, 4, 4, 3, 0},  {'C', "b", false, 4, 4, 4, 1},
    {'A', "a", true, 5, 4, 4, 1},
};

std::string count_row(const char* label, int visitors, int home) {
    std::string row = row_of(label + number_text(static_cast<std::int16_t>(visitors)), 2);
    const std::string right = label + number_text(static_cast<std::int16_t>(home));
    return row.replace(39, right.size(), right);
}

class GamePlayTest : public test_support::GameTest {
  protected:
    void open_the_eleven_questions(std::string_view progress) {
        std::vector<QuestionTexts> questions;
        for (std::size_t i = 0; i < kTurns.size(); ++i) {
            questions.push_back(numbered_question(static_cast<int>(i) + 1, kTurns[i].stored));
        }
        questions.push_back(numbered_question(11, 'B'));
        open_files(question_file_of(questions), progress);
    }

    void then_play_the_ten_turns() {
        then({"a"});
        std::vector<Text> responses;
        for (const Turn& turn : kTurns) responses.push_back(turn.response);
        then(answering(responses));
    }
};

TEST_F(GamePlayTest, GameOfFivePerTeamAlternatesTheTeamsAndCountsEachAnswer) {
    open_the_eleven_questions("");
    then_play_the_ten_turns();
    then({" "});
    ASSERT_EQ(play().outcome, GameRun::returned);

    const std::vector<Screen> asked = presented_at(kAtResponsePrompt);
    const std::vector<Screen> answered = presented_at(kAtContinuePrompt);
    ASSERT_EQ(asked.size(), kTurns.size());
    ASSERT_EQ(answered.size(), kTurns.size());
    std::vector<Tone> tones;
    for (std::size_t i = 0; i < kTurns.size(); ++i) {
        const Turn& turn = kTurns[i];
        const int number = static_cast<int>(i) + 1;
        SCOPED_TRACE("question " + std::to_string(number));
        const bool visitors = number % 2 == 1;
        const int column = visitors ? 2 : 40;
        const Screen& question = asked[i];
        EXPECT_EQ(question.row_text(1),
                  row_of("   Total Number Questions for each team to be  5 ", 15));
        EXPECT_EQ(question.row_text(5),
                  count_row("Number of Questions", turn.visitors_asked, turn.home_asked));
        EXPECT_EQ(question.row_text(6),
                  count_row("Number Correct", turn.visitors_correct, turn.home_correct));
        EXPECT_EQ(question.row_text(8), row_of(visitors ? "**********VISITORS Question**********"
                                                        : "**********HOME Question**********",
                                               column));
        EXPECT_EQ(question.row_text(9), row_of("QUESTION " + std::to_string(number), column));
        EXPECT_EQ(question.row_text(18), row_of("enter response (A/B/C/Q)", column));

        EXPECT_EQ(answered[i].row_text(19),
                  row_of("==== correct answer " + std::string(1, turn.stored) + " ====", column));
        EXPECT_EQ(answered[i].row_text(20), row_of(turn.right ? "WAY TO GO!!!" : "OOPS!", column));
        EXPECT_EQ(answered[i].row_text(23), row_of("press any key to continue...", column));
        if (turn.right) {
            tones.insert(tones.end(), {{200, 33}, {400, 33}});
        } else {
            tones.insert(tones.end(), {{300, 33}, {50, 66}});
        }
    }

    const std::vector<Screen> results = presented_at(kAtResultsPrompt);
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(screen_text(results[0]), screen_of(kResultsScreen));
    tones.insert(tones.end(), kFanfare.begin(), kFanfare.end());
    EXPECT_EQ(console_.tones.started(), tones);

    // The closing steps: the cursor as loaded after the key, then an empty line.
    std::vector<std::string> closed = kResultsScreen;
    closed.push_back(" 10 ");
    EXPECT_EQ(screen_text(screen()), screen_of(closed));
    EXPECT_EQ(screen().cursor(), (Cursor{11, 1}));
    EXPECT_EQ(game_state().question_cursor, 10);
    EXPECT_EQ(progress_file_bytes(), progress_bytes(10));
}

TEST_F(GamePlayTest, NextGameBeginsWithTheQuestionAfterTheLastOneAnswered) {
    open_the_eleven_questions("");
    then_play_the_ten_turns();
    then({" "});
    ASSERT_EQ(play().outcome, GameRun::returned);

    test_support::ScriptedConsole next;
    next.frontend.then({"a"});
    ASSERT_EQ(play().outcome, GameRun::script_ended);
    const Screen& question = next.console.screen();
    EXPECT_EQ(question.row_text(9), row_of("QUESTION 11", 2));
    EXPECT_EQ(question.row_text(5), count_row("Number of Questions", 0, 0));
    EXPECT_EQ(question.row_text(6), count_row("Number Correct", 0, 0));
    EXPECT_EQ(progress_file_bytes(), progress_bytes(10));
}

TEST_F(GamePlayTest, FanfareIsSixTonesBackToBackOnceTheBoxIsDrawn) {
    open_the_eleven_questions("");
    then_play_the_ten_turns();
    then({" "});
    ASSERT_EQ(play().outcome, GameRun::returned);
    std::vector<test_support::VirtualTonePlayer::Event> fanfare;
    for (const auto& event : console_.tones.events()) {
        if (event.change.kind == ToneChange::started) fanfare.push_back(event);
    }
    ASSERT_GE(fanfare.size(), 6U);
    fanfare.erase(fanfare.begin(), fanfare.end() - 6);
    for (std::size_t i = 0; i < fanfare.size(); ++i) {
        EXPECT_EQ(fanfare[i].change.tone, kFanfare[i]) << "tone " << i;
        if (i > 0) {
            EXPECT_EQ(fanfare[i].tick - fanfare[i - 1].tick, 33U) << "tone " << i;
        }
    }
    // Every fanfare call was made with the box already on the screen.
    const std::vector<Screen> during_fanfare = presented_at({6, 1});
    ASSERT_FALSE(during_fanfare.empty());
    for (const Screen& screen : during_fanfare) {
        EXPECT_EQ(screen.row_text(3), row_of(kResultsScreen[2]));
    }
}

TEST_F(GamePlayTest, ResultsBoxShowsTheCorrectAnswersOfBothTeams) {
    struct Case {
        Text per_team;
        int turns;
        Text visitors_response;
        Text home_response;
        std::string row;
    };
    const std::vector<Case> cases = {
        {"a", 10, "b", "c", "              + Final results:     Visitors 0       Home 0     +"},
        {"b", 20, "a", "a", "              + Final results:     Visitors 10       Home 10   +"},
        {"d", 40, "a", "b", "              + Final results:     Visitors 20       Home 0    +"},
    };
    open_files(numbered_question_file(40), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        directory_.directory().write_file("NUMO.DAT", "");
        test_support::ScriptedConsole console;
        console.frontend.type_ahead({c.per_team});
        for (int turn = 1; turn <= c.turns; ++turn) {
            console.frontend.type_ahead({turn % 2 == 1 ? c.visitors_response : c.home_response});
            console.frontend.type_ahead({" "});
        }
        ASSERT_EQ(play().outcome, GameRun::script_ended);  // at the results' prompt
        const Screen& results = console.console.screen();
        EXPECT_EQ(results.row_text(3), row_of(c.row));
        EXPECT_EQ(results.cursor(), kAtResultsPrompt);
    }
}

TEST_F(GamePlayTest, WithSoundOffNoToneSoundsAndNothingWaits) {
    struct Case {
        float tone_ticks;
        bool sounds;
    };
    open_the_eleven_questions("");
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.tone_ticks);
        directory_.directory().write_file("NUMO.DAT", "");
        game_state().tone_ticks = c.tone_ticks;
        test_support::ScriptedConsole console;
        console.frontend.type_ahead({"a"});
        for (const Turn& turn : kTurns) console.frontend.type_ahead({turn.response, " "});
        console.frontend.type_ahead({" "});
        ASSERT_EQ(play().outcome, GameRun::returned);
        EXPECT_EQ(console.frontend.waits(), 0);
        EXPECT_EQ(console.tones.events().empty(), !c.sounds);
        // Only the waits for room in the tone queue let virtual time pass.
        EXPECT_EQ(console.tones.now() > 0, c.sounds);
    }
}

TEST_F(GamePlayTest, EachPartOfTheGameReportsItsOwnLineNumber) {
    struct Case {
        const char* at;
        std::vector<Text> keys;
        GameRun::Outcome outcome;
        int line;
    };
    // Five questions per team, every one answered A.
    std::vector<Text> whole_game = answering(std::vector<Text>(10, "a"));
    whole_game.insert(whole_game.begin(), "a");
    std::vector<Text> completed = whole_game;
    completed.push_back(" ");
    const std::vector<Case> cases = {
        {"the set-up menu's choice", {}, GameRun::script_ended, 67},
        {"the response prompt", {"a"}, GameRun::script_ended, 77},
        {"the prompt to go on", {"a", "b"}, GameRun::script_ended, 77},
        {"the results' prompt", whole_game, GameRun::script_ended, 77},
        {"after a completed game", completed, GameRun::returned, 111},
        {"after a quit", {"a", "a", " ", "q"}, GameRun::returned, 111},
    };
    open_files(numbered_question_file(10), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        test_support::ScriptedConsole console;
        for (const Text& key : c.keys) console.frontend.then({key});
        set_numbered_line(line::kStartUp);
        EXPECT_EQ(play().outcome, c.outcome);
        EXPECT_EQ(numbered_line(), c.line);
    }
}

}  // namespace
}  // namespace quorvane
