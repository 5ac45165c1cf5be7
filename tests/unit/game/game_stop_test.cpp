// The game's stops: a progress value the turn cannot use, a progress file that refuses the save
// or the load, and Ctrl+Break at the game's waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fatal_error.hpp"
#include "core/places.hpp"
#include "core/program_end.hpp"
#include "data/data_files.hpp"
#include "game_fixture.hpp"
#include "screen_rows.hpp"
#include "unprivileged_user.hpp"

namespace quorvane {
namespace {

using test_support::answering;
using test_support::GameRun;
using test_support::kAtContinuePrompt;
using test_support::kAtResultsPrompt;
using test_support::numbered_question_file;
using test_support::progress_bytes;
using test_support::row_of;
using test_support::run_as_unprivileged_user;

constexpr std::uint16_t kGameSegment = 0x0E10;

class GameStopTest : public test_support::GameTest {};

TEST_F(GameStopTest, CursorThatCannotBeAdvancedToARecordStopsTheFirstTurnAtLineOne) {
    struct Case {
        std::int16_t saved;
        int error;
    };
    const std::vector<Case> cases = {
        {32767, overflow},
        {-5, bad_record_number},
        {-1, bad_record_number},
        {-32768, bad_record_number},
    };
    open_files(numbered_question_file(3), "");
    std::vector<CodeLocation> locations;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        directory_.directory().write_file("NUMO.DAT", progress_bytes(c.saved));
        test_support::ScriptedConsole console;
        console.frontend.then({"a"});
        const GameRun run = play();
        ASSERT_EQ(run.outcome, GameRun::stopped);
        EXPECT_EQ(run.end.kind, ProgramEnd::fatal);
        EXPECT_EQ(run.end.error, c.error);
        EXPECT_EQ(run.end.place.line, 1);
        EXPECT_EQ(run.end.place.location.segment, kGameSegment);
        locations.push_back(run.end.place.location);
        // The stop comes before the question screen is drawn; nothing is saved.
        EXPECT_EQ(console.console.screen().row_text(15), row_of("enter your choice (A/B/C/D)", 15));
        EXPECT_EQ(directory_.directory().read_file("NUMO.DAT"), progress_bytes(c.saved));
    }
    EXPECT_NE(locations[0].offset, locations[1].offset);  // the advance, then the read
}

// The result of the unprivileged steps when the stop was not the expected one.
constexpr int kNoStop = 1;
constexpr int kWrongLine = 2;
constexpr int kWrongScreen = 3;

TEST_F(GameStopTest, ReadOnlyProgressFileStopsTheFirstAnswerAtLineSeventySeven) {
    write_files(numbered_question_file(10), progress_bytes(4), 0444);
    EXPECT_EQ(run_as_unprivileged_user([this] {
                  open_data_files();
                  console_.frontend.then({"a", "a"});
                  const GameRun run = play();
                  if (run.outcome != GameRun::stopped || run.end.kind != ProgramEnd::fatal) {
                      return kNoStop;
                  }
                  if (run.end.place.line != 77) return kWrongLine;
                  // Question 5 is answered and judged; the prompt to go on is not shown.
                  if (screen().row_text(9) != row_of("QUESTION 5", 2) ||
                      screen().row_text(20) != row_of("WAY TO GO!!!", 2) ||
                      screen().cursor() != Cursor{21, 1}) {
                      return kWrongScreen;
                  }
                  return run.end.error;
              }),
              path_file_access_error);
    EXPECT_EQ(progress_file_bytes(), progress_bytes(4));
}

TEST_F(GameStopTest, WriteOnlyProgressFileStopsTheLoadAtTheStartAtLineOne) {
    write_files(numbered_question_file(3), progress_bytes(4), 0222);
    EXPECT_EQ(run_as_unprivileged_user([this] {
                  open_data_files();
                  const GameRun run = play();
                  if (run.outcome != GameRun::stopped || run.end.kind != ProgramEnd::fatal) {
                      return kNoStop;
                  }
                  if (run.end.place.line != 1) return kWrongLine;
                  // Stopped before the set-up menu was drawn.
                  if (!console_.frontend.presented().empty()) return kWrongScreen;
                  return run.end.error;
              }),
              path_file_access_error);
}

TEST_F(GameStopTest, BreakAtAWaitStopsTheGameAtItsNextStep) {
    struct Case {
        const char* at;
        std::vector<Text> keys_before;
        std::string saved;
        Cursor cursor;
    };
    // Five questions per team, every one answered A.
    std::vector<Text> whole_game = answering(std::vector<Text>(10, "a"));
    whole_game.insert(whole_game.begin(), "a");
    const std::vector<Case> cases = {
        {"the set-up menu", {}, "", {16, 1}},
        {"the response prompt", {"a"}, "", {19, 1}},
        // The key that ends the wait comes first; the next question is not drawn.
        {"the prompt to go on", {"a", "a"}, progress_bytes(1), kAtContinuePrompt},
        // Neither the load nor the closing steps run.
        {"the results' prompt", whole_game, progress_bytes(10), kAtResultsPrompt},
    };
    open_files(numbered_question_file(10), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        directory_.directory().write_file("NUMO.DAT", "");
        test_support::ScriptedConsole console;
        for (const Text& key : c.keys_before) console.frontend.then({key});
        console.frontend.then_break();
        console.frontend.then({" "});
        const GameRun run = play();
        ASSERT_EQ(run.outcome, GameRun::stopped);
        EXPECT_EQ(run.end.kind, ProgramEnd::breaking);
        EXPECT_EQ(console.console.screen().cursor(), c.cursor);
        EXPECT_EQ(directory_.directory().read_file("NUMO.DAT"), c.saved);
    }
}

}  // namespace
}  // namespace quorvane
