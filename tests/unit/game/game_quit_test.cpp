// Q at the response prompt: "quit" under the prompt, the closing steps, back to the menu; the
// quit question is neither counted nor saved, so the next game asks it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "game_fixture.hpp"
#include "screen_rows.hpp"

namespace quorvane {
namespace {

using test_support::GameRun;
using test_support::kAtResultsPrompt;
using test_support::numbered_question_file;
using test_support::progress_bytes;
using test_support::row_of;

class GameQuitTest : public test_support::GameTest {};

TEST_F(GameQuitTest, QuitLeavesTheGameWithTheFileAtTheLastAnsweredQuestion) {
    struct Case {
        const char* name;
        int answered;
        Text quit_key;
        int column;
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"quit in the first question", 0, "q", 2, ""},
        {"quit in a home question", 1, "Q", 40, progress_bytes(1)},
        {"quit in question 7", 6, "q", 2, progress_bytes(6)},
    };
    open_files(numbered_question_file(10), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        directory_.directory().write_file("NUMO.DAT", "");
        test_support::ScriptedConsole console;
        console.frontend.then({"a"});
        for (int turn = 0; turn < c.answered; ++turn) console.frontend.then({"a", " "});
        console.frontend.then({c.quit_key});
        ASSERT_EQ(play().outcome, GameRun::returned);

        const Screen& screen = console.console.screen();
        const int quit_number = c.answered + 1;
        EXPECT_EQ(screen.row_text(9), row_of("QUESTION " + std::to_string(quit_number), c.column));
        EXPECT_EQ(screen.row_text(19), row_of("quit", c.column));
        // The closing steps show the cursor as advanced in memory.
        EXPECT_EQ(screen.row_text(20), row_of(number_text(static_cast<std::int16_t>(quit_number))));
        EXPECT_EQ(screen.row_text(21), row_of(""));
        EXPECT_EQ(screen.cursor(), (Cursor{22, 1}));
        EXPECT_EQ(directory_.directory().read_file("NUMO.DAT"), c.saved);
        EXPECT_EQ(game_state().visitors_asked + game_state().home_asked, c.answered);
        // No results box and no fanfare: only the answered questions' tones.
        EXPECT_TRUE(test_support::presented_at(console.frontend, kAtResultsPrompt).empty());
        EXPECT_EQ(console.tones.started().size(), 2U * static_cast<std::size_t>(c.answered));

        test_support::ScriptedConsole next;
        next.frontend.then({"a"});
        ASSERT_EQ(play().outcome, GameRun::script_ended);
        EXPECT_EQ(next.console.screen().row_text(9),
                  row_of("QUESTION " + std::to_string(quit_number), 2));
        EXPECT_EQ(next.console.screen().row_text(5),
                  row_of(" Number of Questions 0                 Number of Questions 0"));
    }
}

}  // namespace
}  // namespace quorvane
