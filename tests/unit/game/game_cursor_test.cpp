// The question cursor from game to game: loaded from the progress file, wrapped after the
// hundredth question, advanced by every turn and saved after every answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.hpp"
#include "screen_rows.hpp"

namespace quorvane {
namespace {

using namespace std::string_literals;
using test_support::GameRun;
using test_support::numbered_question_file;
using test_support::progress_bytes;
using test_support::row_of;

class GameCursorTest : public test_support::GameTest {};

// What row 9 shows of record n of the test file at the team's column: its first line, or 30
// zero bytes for a record beyond the end of the file.
std::string first_line_of_record(int n, int column = 2) {
    return row_of(n <= 100 ? "QUESTION " + std::to_string(n) : std::string(30, '\0'), column);
}

TEST_F(GameCursorTest, EachTurnAsksTheRecordAfterTheSavedOneAndSavesIt) {
    struct Case {
        const char* name;
        std::string progress;
        int first_record;
        int second_record;
        std::string saved_after_two;
    };
    const std::vector<Case> cases = {
        {"an empty file", "", 1, 2, progress_bytes(2)},
        {"a file of one byte", "\x05", 6, 7, progress_bytes(7)},
        {"99", progress_bytes(99), 100, 1, progress_bytes(1)},
        {"100", progress_bytes(100), 1, 2, progress_bytes(2)},
        {"150, beyond the question file", progress_bytes(150), 151, 152, progress_bytes(152)},
        {"a record of five bytes", "\x30\x00XYZ"s, 49, 50, "\x32\x00XYZ"s},
    };
    open_files(numbered_question_file(100), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool second_turn : {false, true}) {
            directory_.directory().write_file("NUMO.DAT", c.progress);
            test_support::ScriptedConsole console;
            console.frontend.then({"a", "b"});
            if (second_turn) console.frontend.then({" ", "c"});
            ASSERT_EQ(play().outcome, GameRun::script_ended);  // waiting to go on
            const int record = second_turn ? c.second_record : c.first_record;
            EXPECT_EQ(console.console.screen().row_text(9),
                      first_line_of_record(record, second_turn ? 40 : 2));
            if (second_turn) {
                EXPECT_EQ(progress_file_bytes(), c.saved_after_two);
            } else {
                EXPECT_EQ(progress_file_bytes().substr(0, 2),
                          progress_bytes(static_cast<std::int16_t>(c.first_record)));
            }
        }
    }
}

TEST_F(GameCursorTest, RecordBeyondTheQuestionFileShowsZeroBytesAndIsNeverRight) {
    open_files(numbered_question_file(100), progress_bytes(150));
    then({"a", "a", " ", "b", " ", "c"});
    EXPECT_EQ(play().outcome, GameRun::script_ended);  // waiting to go on after question 153
    const Screen& screen = this->screen();
    EXPECT_EQ(screen.row_text(9), first_line_of_record(153));
    EXPECT_EQ(screen.row_text(13), row_of("A " + std::string(20, '\0'), 2));
    EXPECT_EQ(screen.row_text(15), row_of("C " + std::string(15, '\0'), 2));
    EXPECT_EQ(screen.row_text(19), row_of("==== correct answer \0 ===="s, 2));
    EXPECT_EQ(screen.row_text(20), row_of("OOPS!", 2));
    EXPECT_EQ(progress_file_bytes(), progress_bytes(153));
}

}  // namespace
}  // namespace quorvane
