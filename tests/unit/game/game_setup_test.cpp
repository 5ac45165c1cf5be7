// The start of a game: the cursor loaded, the menu of questions per team, the counters cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.hpp"
#include "core/game_state.hpp"
#include "core/places.hpp"
#include "game_fixture.hpp"
#include "screen_rows.hpp"

namespace quorvane {
namespace {

using test_support::GameRun;
using test_support::numbered_question_file;
using test_support::progress_bytes;
using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

const std::vector<std::string> kMenuRows = {
    "",
    "",
    "",
    "              **************************************************",
    "              *                                                *",
    "              *   Choose number of questions for each team     *",
    "              *------------------------------------------------*",
    "              *       A   5                                    *",
    "              *       B   10                                   *",
    "              *       C   15                                   *",
    "              *       D   20                                   *",
    "              **************************************************",
    "",
    "",
    "              enter your choice (A/B/C/D)",
};

class GameSetupTest : public test_support::GameTest {};

TEST_F(GameSetupTest, DrawsTheMenuRowByRowAndWaitsUnderItsPrompt) {
    open_files(numbered_question_file(3), "");
    EXPECT_EQ(play().outcome, GameRun::script_ended);
    EXPECT_EQ(screen_text(screen()), screen_of(kMenuRows));
    EXPECT_EQ(screen().cursor(), (Cursor{16, 1}));
    EXPECT_EQ(numbered_line(), 67);
}

TEST_F(GameSetupTest, EachLetterInEitherCaseSetsTheQuestionsPerTeamAndTheLengthOfTheGame) {
    struct Case {
        Text key;
        std::int16_t per_team;
        std::int16_t total;
        const char* heading_number;
    };
    const Case cases[] = {
        {"a", 5, 10, " 5 "},   {"A", 5, 10, " 5 "},   {"b", 10, 20, " 10 "}, {"B", 10, 20, " 10 "},
        {"c", 15, 30, " 15 "}, {"C", 15, 30, " 15 "}, {"d", 20, 40, " 20 "}, {"D", 20, 40, " 20 "},
    };
    open_files(numbered_question_file(3), "");
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + c.key);
        test_support::ScriptedConsole console;
        console.frontend.then({c.key});
        ASSERT_EQ(play().outcome, GameRun::script_ended);  // at the first question's response
        EXPECT_EQ(game_state().questions_per_team, c.per_team);
        EXPECT_EQ(game_state().total_questions, c.total);
        EXPECT_EQ(
            console.console.screen().row_text(1),
            row_of(std::string("   Total Number Questions for each team to be ") + c.heading_number,
                   15));
    }
}

TEST_F(GameSetupTest, OtherKeysWriteThePromptAgainAndThereIsNoWayBack) {
    open_files(numbered_question_file(3), "");
    then({"q", "Q", "e", "5", "\r", Text("\0;", 2)});
    EXPECT_EQ(play().outcome, GameRun::script_ended);
    std::vector<std::string> rows = kMenuRows;
    for (int rejected = 0; rejected < 6; ++rejected) rows.push_back(kMenuRows.back());
    EXPECT_EQ(screen_text(screen()), screen_of(rows));
    EXPECT_EQ(screen().cursor(), (Cursor{22, 1}));
    EXPECT_EQ(game_state().questions_per_team, 0);
}

TEST_F(GameSetupTest, LoadsTheCursorAfreshAndClearsTheCountersOfTheGameBefore) {
    GameState& state = game_state();
    state.question_cursor = 50;
    state.visitors_asked = 7;
    state.home_asked = 6;
    state.visitors_correct = 5;
    state.home_correct = 4;
    open_files(numbered_question_file(3), progress_bytes(1));
    then({"a"});
    EXPECT_EQ(play().outcome, GameRun::script_ended);
    EXPECT_EQ(state.visitors_asked, 0);
    EXPECT_EQ(state.home_asked, 0);
    EXPECT_EQ(state.visitors_correct, 0);
    EXPECT_EQ(state.home_correct, 0);
    EXPECT_EQ(state.question_cursor, 2);
    EXPECT_EQ(screen().row_text(5),
              row_of(" Number of Questions 0                 Number of Questions 0"));
    EXPECT_EQ(screen().row_text(6),
              row_of(" Number Correct 0                      Number Correct 0"));
    EXPECT_EQ(screen().row_text(9), row_of("QUESTION 2", 2));
}

}  // namespace
}  // namespace quorvane
