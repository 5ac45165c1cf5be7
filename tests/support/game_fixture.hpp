#pragma once
// A game on the scripted console: a fresh directory with the data files the test writes, and
// the program-wide state as the start-up leaves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "console/text.hpp"
#include "core/program_end.hpp"
#include "question_fixture.hpp"
#include "scripted_console.hpp"
#include "working_directory.hpp"

namespace quorvane::test_support {

// How one call of play_game ended.
struct GameRun {
    enum Outcome { returned, stopped, script_ended } outcome = returned;
    ProgramEnd end;  // when stopped
};

// The progress file's two bytes for a cursor, low byte first.
std::string progress_bytes(std::int16_t cursor);

// Record n of a test question file: its texts name n, so that a screen shows which record it is.
QuestionTexts numbered_question(int n, char answer_letter = 'A');
// Records 1 to count made by numbered_question, every answer A.
std::string numbered_question_file(int count);

// The screens a front-end was shown at the moments the cursor stood at the given place, in
// order: with no rejected key, a turn waits for its response at row 19 and to go on at row 24.
std::vector<Screen> presented_at(const ScriptedFrontend& frontend, Cursor cursor);

// The keys of turns answered with the given responses, each followed by a key to go on.
std::vector<Text> answering(const std::vector<Text>& responses);

class GameTest : public ::testing::Test {
  protected:
    GameTest();
    void TearDown() override;

    // Writes the question file and the progress file (given its mode) into the fresh directory.
    void write_files(std::string_view questions, std::string_view progress,
                     int progress_mode = 0666);
    // write_files, then the opens of the start-up.
    void open_files(std::string_view questions, std::string_view progress);
    // Keys typed one at each wait, in order.
    void then(const std::vector<Text>& keys);
    // Runs play_game until it returns, stops the program, or waits beyond the script.
    GameRun play();

    const Screen& screen() { return console_.console.screen(); }
    std::string progress_file_bytes() const;
    std::vector<Screen> presented_at(Cursor cursor) const {
        return test_support::presented_at(console_.frontend, cursor);
    }

    InFreshDirectory directory_;
    ScriptedConsole console_;
};

inline constexpr Cursor kAtResponsePrompt{19, 1};
inline constexpr Cursor kAtContinuePrompt{24, 1};
inline constexpr Cursor kAtResultsPrompt{9, 1};

}  // namespace quorvane::test_support
