// The verdict of a turn: the stored letter shown, the comparison in small letters, the tones,
// the counters of the playing team and the save of the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/tone_queue.hpp"
#include "core/game_state.hpp"
#include "game_fixture.hpp"
#include "question_fixture.hpp"
#include "screen_rows.hpp"

namespace quorvane {
namespace {

using test_support::GameRun;
using test_support::kAtContinuePrompt;
using test_support::numbered_question;
using test_support::progress_bytes;
using test_support::question_file_of;
using test_support::QuestionTexts;
using test_support::row_of;

const std::vector<Tone> kRightTones = {{200, 33}, {400, 33}};
const std::vector<Tone> kWrongTones = {{300, 33}, {50, 66}};

class GameVerdictTest : public test_support::GameTest {};

TEST_F(GameVerdictTest, ResponseIsRightWhenItMatchesTheStoredLetterInEitherCase) {
    struct Case {
        char stored;
        Text response;
        bool right;
    };
    const std::vector<Case> cases = {
        {'B', "b", true},  {'B', "B", true},     {'b', "b", true},  {'b', "B", true},
        {'c', "C", true},  {'A', "a", true},     {'B', "a", false}, {'b', "c", false},
        {'D', "a", false}, {'D', "b", false},    {'d', "c", false}, {'\0', "a", false},
        {'1', "b", false}, {'\xc1', "a", false},
    };
    std::vector<QuestionTexts> questions;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        questions.push_back(numbered_question(static_cast<int>(i) + 1, cases[i].stored));
    }
    open_files(question_file_of(questions), "");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("stored '" + std::string(1, c.stored) + "', response " + c.response);
        const auto record = static_cast<std::int16_t>(i + 1);
        directory_.directory().write_file("NUMO.DAT", progress_bytes(record - 1));
        test_support::ScriptedConsole console;
        console.frontend.then({"a", c.response, " "});
        ASSERT_EQ(play().outcome, GameRun::script_ended);  // at the second question's response

        const std::vector<Screen> answered =
            test_support::presented_at(console.frontend, kAtContinuePrompt);
        ASSERT_EQ(answered.size(), 1U);
        EXPECT_EQ(answered[0].row_text(19),
                  row_of("==== correct answer " + std::string(1, c.stored) + " ====", 2));
        EXPECT_EQ(answered[0].row_text(20), row_of(c.right ? "WAY TO GO!!!" : "OOPS!", 2));
        EXPECT_EQ(console.tones.started(), c.right ? kRightTones : kWrongTones);
        EXPECT_EQ(game_state().visitors_asked, 1);
        EXPECT_EQ(game_state().visitors_correct, c.right ? 1 : 0);
        EXPECT_EQ(game_state().home_asked, 0);
        EXPECT_EQ(game_state().home_correct, 0);
        EXPECT_EQ(directory_.directory().read_file("NUMO.DAT"), progress_bytes(record));
    }
}

TEST_F(GameVerdictTest, CursorIsSavedBeforeThePromptToGoOn) {
    open_files(question_file_of({numbered_question(1), numbered_question(2)}), "");
    then({"a", "a"});
    EXPECT_EQ(play().outcome, GameRun::script_ended);  // waiting to go on
    EXPECT_EQ(screen().row_text(23), row_of("press any key to continue...", 2));
    EXPECT_EQ(progress_file_bytes(), progress_bytes(1));
}

TEST_F(GameVerdictTest, ToneOfAVerdictSoundsWhileTheTurnGoesOn) {
    open_files(question_file_of({numbered_question(1)}), "");
    then({"a", "c"});
    EXPECT_EQ(play().outcome, GameRun::script_ended);
    // Nothing waited for the tones: the turn reached its last wait before they began.
    EXPECT_TRUE(console_.tones.started().empty());
    EXPECT_EQ(console_.tones.queue().queued(), 2U);
}

}  // namespace
}  // namespace quorvane
