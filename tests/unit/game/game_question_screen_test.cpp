// The screen of a question turn: heading, scoreboard, the playing team's question block, the
// prompt, and what the record's bytes do on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.hpp"
#include "game_fixture.hpp"
#include "question_fixture.hpp"
#include "screen_rows.hpp"

namespace quorvane {
namespace {

using namespace std::string_literals;
using test_support::answering;
using test_support::GameRun;
using test_support::kAtContinuePrompt;
using test_support::kAtResponsePrompt;
using test_support::question_file_of;
using test_support::QuestionTexts;
using test_support::row_of;
using test_support::screen_of;
using test_support::screen_text;

const QuestionTexts kVisitorsQuestion{
    "WHO HIT 61 HOME RUNS IN 1961?", "", "", "ROGER MARIS", "BABE RUTH", "HANK AARON", 'A'};
const QuestionTexts kHomeQuestion{
    "HOW MANY STRIKES MAKE", "AN OUT IN BASEBALL?", "", "TWO", "THREE", "FOUR", 'b'};

const std::vector<std::string> kVisitorsScreen = {
    "                 Total Number Questions for each team to be  5",
    "                -------------------------------------------------",
    "",
    " VISITORS                              HOME",
    " Number of Questions 0                 Number of Questions 0",
    " Number Correct 0                      Number Correct 0",
    "",
    " **********VISITORS Question**********",
    " WHO HIT 61 HOME RUNS IN 1961?",
    "",
    "",
    " ____________________",
    " A ROGER MARIS",
    " B BABE RUTH",
    " C HANK AARON",
    " Q  Quit",
    "",
    " enter response (A/B/C/Q)",
};

// After a right answer by the visitors, the home team's question answered right too.
const std::vector<std::string> kHomeScreenAnswered = {
    "                 Total Number Questions for each team to be  5",
    "                -------------------------------------------------",
    "",
    " VISITORS                              HOME",
    " Number of Questions 1                 Number of Questions 0",
    " Number Correct 1                      Number Correct 0",
    "",
    "                                       **********HOME Question**********",
    "                                       HOW MANY STRIKES MAKE",
    "                                       AN OUT IN BASEBALL?",
    "",
    "                                       ____________________",
    "                                       A TWO",
    "                                       B THREE",
    "                                       C FOUR",
    "                                       Q  Quit",
    "",
    "                                       enter response (A/B/C/Q)",
    "                                       ==== correct answer b ====",
    "                                       WAY TO GO!!!",
    "",
    "",
    "                                       press any key to continue...",
};

class GameQuestionScreenTest : public test_support::GameTest {};

TEST_F(GameQuestionScreenTest, VisitorsQuestionStandsAtColumnTwoAndHomeQuestionAtColumnForty) {
    open_files(question_file_of({kVisitorsQuestion, kHomeQuestion}), "");
    then({"a"});
    then(answering({"a", "B"}));
    EXPECT_EQ(play().outcome, GameRun::script_ended);  // at the third question's response

    const std::vector<Screen> responses = presented_at(kAtResponsePrompt);
    ASSERT_GE(responses.size(), 2U);
    EXPECT_EQ(screen_text(responses[0]), screen_of(kVisitorsScreen));
    const std::vector<Screen> answered = presented_at(kAtContinuePrompt);
    ASSERT_EQ(answered.size(), 2U);
    EXPECT_EQ(screen_text(answered[1]), screen_of(kHomeScreenAnswered));

    std::vector<std::string> visitors_answered = kVisitorsScreen;
    for (const char* row : {" ==== correct answer A ====", " WAY TO GO!!!", "", "",
                            " press any key to continue..."}) {
        visitors_answered.push_back(row);
    }
    EXPECT_EQ(screen_text(answered[0]), screen_of(visitors_answered));
}

// Rows 1 to 8 of the first question of a game of 5 per team.
std::vector<std::string> visitors_rows_to_eight() {
    return {kVisitorsScreen.begin(), kVisitorsScreen.begin() + 8};
}

std::vector<std::string> concatenated(std::vector<std::string> rows,
                                      const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

TEST_F(GameQuestionScreenTest, RecordBytesActOnTheScreenAsTheScreenModelSays) {
    struct Case {
        const char* name;
        QuestionTexts question;
        std::vector<std::string> rows;
        Cursor cursor;
        bool bell = false;
    };
    const std::vector<Case> cases = {
        {"a line end breaks the row",
         {"LINE ONE", "BEFORE\rAFTER", "LINE THREE", "ALPHA", "BRAVO", "CHARLIE", 'A'},
         concatenated(
             visitors_rows_to_eight(),
             {" LINE ONE", " BEFORE", "AFTER", " LINE THREE", " ____________________", " A ALPHA",
              " B BRAVO", " C CHARLIE", " Q  Quit", "", " enter response (A/B/C/Q)"}),
         {20, 1}},
        {"the trailing blanks of a field overwrite the row it moved up to",
         {"LINE ONE", "LINE TWO IS LONGER THAN THIS", "\x1eXY", "ALPHA", "BRAVO", "CHARLIE", 'A'},
         concatenated(visitors_rows_to_eight(),
                      {" LINE ONE", " XY", " ____________________", " A ALPHA", " B BRAVO",
                       " C CHARLIE", " Q  Quit", "", " enter response (A/B/C/Q)"}),
         {18, 1}},
        {"a form feed clears the rows above",
         {"\x0cTOP", "LINE TWO", "LINE THREE", "ALPHA", "BRAVO", "CHARLIE", 'A'},
         {"TOP", " LINE TWO", " LINE THREE", " ____________________", " A ALPHA", " B BRAVO",
          " C CHARLIE", " Q  Quit", "", " enter response (A/B/C/Q)"},
         {11, 1}},
        {"zero bytes and 255 are cells of their own",
         {"LINE ONE", "", "", "ALPHA", "X\0Y\xffZ"s, "CHARLIE", 'A'},
         concatenated(visitors_rows_to_eight(),
                      {" LINE ONE", "", "", " ____________________", " A ALPHA", " B X\0Y\xffZ"s,
                       " C CHARLIE", " Q  Quit", "", " enter response (A/B/C/Q)"}),
         {19, 1}},
        {"a tab writes blanks to the next tab column",
         {"LINE ONE", "", "", "\tTAB", "BRAVO", "CHARLIE", 'A'},
         concatenated(visitors_rows_to_eight(),
                      {" LINE ONE", "", "", " ____________________", " A      TAB", " B BRAVO",
                       " C CHARLIE", " Q  Quit", "", " enter response (A/B/C/Q)"}),
         {19, 1}},
        {"a bell writes nothing and rings",
         {"\aBELL", "", "", "ALPHA", "BRAVO", "CHARLIE", 'A'},
         concatenated(visitors_rows_to_eight(),
                      {" BELL", "", "", " ____________________", " A ALPHA", " B BRAVO",
                       " C CHARLIE", " Q  Quit", "", " enter response (A/B/C/Q)"}),
         {19, 1},
         true},
    };
    open_files("", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The open question file sees the new contents: the file is rewritten in place.
        directory_.directory().write_file("KELDAR.DAT", question_file_of({c.question}));
        directory_.directory().write_file("NUMO.DAT", "");
        test_support::ScriptedConsole console;
        console.frontend.then({"a"});
        ASSERT_EQ(play().outcome, GameRun::script_ended);
        EXPECT_EQ(screen_text(console.console.screen()), screen_of(c.rows));
        EXPECT_EQ(console.console.screen().cursor(), c.cursor);
        EXPECT_EQ(console.frontend.bell_rung(), c.bell);
    }
}

TEST_F(GameQuestionScreenTest, EachRejectedResponseKeyAddsAPromptRowAndScrollsTheEnd) {
    const std::vector<std::vector<Text>> rejections = {
        {}, {"d"}, {"1", Text("\0;", 2)}, {"\r", "x", "\x1b"}};
    open_files(question_file_of({kVisitorsQuestion}), "");
    for (const std::vector<Text>& rejected : rejections) {
        SCOPED_TRACE(std::to_string(rejected.size()) + " rejected");
        directory_.directory().write_file("NUMO.DAT", "");  // each case asks question 1
        test_support::ScriptedConsole console;
        console.frontend.then({"a"});
        for (const Text& key : rejected) console.frontend.then({key});
        console.frontend.then({"b"});
        ASSERT_EQ(play().outcome, GameRun::script_ended);  // at "press any key"

        std::vector<std::string> rows = kVisitorsScreen;
        for (std::size_t i = 0; i < rejected.size(); ++i) rows.push_back(kVisitorsScreen.back());
        for (const char* row : {" ==== correct answer A ====", " OOPS!", "", "",
                                " press any key to continue...", ""}) {
            rows.push_back(row);
        }
        const std::size_t first = rows.size() > 24 ? rows.size() - 24 : 0;
        const Screen& screen = console.console.screen();
        for (int row = 1; row <= 24; ++row) {
            const std::size_t index = first + static_cast<std::size_t>(row) - 1;
            EXPECT_EQ(screen.row_text(row), row_of(index < rows.size() ? rows[index] : ""))
                << "row " << row;
        }
        EXPECT_EQ(screen.row_text(25), row_of(""));
        EXPECT_EQ(screen.cursor(), (Cursor{24, 1}));
    }
}

// HOME's prompt comes again at column 40, and its rows scroll the screen as VISITORS' do.
TEST_F(GameQuestionScreenTest, RejectedHomeResponsesRepeatThePromptAtColumnFortyAndScroll) {
    const std::vector<Text> rejected = {"x", "1", "\r", "d"};
    open_files(question_file_of({kVisitorsQuestion, kHomeQuestion}), "");
    then({"a"});
    then(answering({"a"}));
    for (const Text& key : rejected) then({key});
    then({"b", " "});
    EXPECT_EQ(play().outcome, GameRun::script_ended);  // at the third question's response

    // The prompts that scroll stand where "press any key" stands: the last such wait is its.
    const std::vector<Screen> answered = presented_at(kAtContinuePrompt);
    ASSERT_FALSE(answered.empty());
    const Screen& home_answered = answered.back();
    const std::size_t prompt_row = 18;
    std::vector<std::string> rows(kHomeScreenAnswered.begin(),
                                  kHomeScreenAnswered.begin() + prompt_row);
    for (std::size_t i = 0; i < rejected.size(); ++i) rows.push_back(rows.back());
    rows.insert(rows.end(), kHomeScreenAnswered.begin() + prompt_row, kHomeScreenAnswered.end());
    rows.push_back("");  // the cursor's row
    const std::size_t first = rows.size() - 24;
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(home_answered.row_text(row),
                  row_of(rows[first + static_cast<std::size_t>(row) - 1]))
            << "row " << row;
    }
}

TEST_F(GameQuestionScreenTest, QuestionFileOfAnyBytesPlaysToTheEnd) {
    std::string questions;
    for (int record = 0; record < 10; ++record) {
        for (int i = 0; i < 141; ++i)
            questions.push_back(static_cast<char>((record * 141 + i) % 256));
    }
    for (char control : {'\x1f', '\x1e', '\x1c', '\x1d', '\t', '\r', '\n', '\x0b', '\x0c'}) {
        questions.append(141, control);
    }
    open_files(questions, "");
    then({"b"});  // 10 questions per team
    for (int turn = 0; turn < 20; ++turn) then({"x", std::string(1, "abc"[turn % 3]), " "});
    then({" "});
    EXPECT_EQ(play().outcome, GameRun::returned);
    EXPECT_EQ(progress_file_bytes(), test_support::progress_bytes(20));
    for (const Screen& screen : console_.frontend.presented()) {
        ASSERT_GE(screen.cursor().row, 1);
        ASSERT_LE(screen.cursor().row, kTextRows);
        ASSERT_GE(screen.cursor().column, 1);
        ASSERT_LE(screen.cursor().column, kColumns + 1);
    }
}

}  // namespace
}  // namespace quorvane
