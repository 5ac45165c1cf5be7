// SIGTERM, SIGHUP and SIGQUIT end the real program at once, at the main menu and in the middle
// of a game: the terminal gets its modes and its cursor back, the progress file keeps its last
// save, and the program ends by the signal, so that its parent sees how. A closed terminal
// ends the program as well.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <ios>
#include <string>

#include "game_fixture.hpp"
#include "program_session.hpp"
#include "pty_session.hpp"
#include "temporary_directory.hpp"
#include "terminal_modes.hpp"

namespace quorvane::test_support {
namespace {

using namespace std::chrono_literals;

// "At once": a program that handles the signal needs no more than a moment.
constexpr auto kEndWithin = 2000ms;

// hang_up_unsignalled: the terminal closes but the program, not the session's leader, gets
// no SIGHUP from it.
enum class Ending { sigterm, sighup, sigquit, sigsegv, hang_up, hang_up_unsignalled };
enum class Moment { main_menu, prompt_to_go_on };

struct Case {
    const char* name;
    Ending ending;
    Moment moment;
    int status;  // 128 + the signal for an end by one
};

class EndingSignalTest : public ::testing::TestWithParam<Case> {
  protected:
    TemporaryDirectory directory_;
};

TEST_P(EndingSignalTest, EndsAtOnceByItsSignalAndGivesTheTerminalBack) {
    const Case& c = GetParam();
    directory_.write_file("KELDAR.DAT", numbered_question_file(10));
    directory_.write_file("NUMO.DAT", progress_bytes(7));
    PtyOptions options = program_options(QUORVANE_BINARY, directory_.path());
    if (c.ending == Ending::hang_up_unsignalled) {
        options.arguments = {"-c", "trap '' HUP; \"$0\"", options.program};
        options.program = "/bin/sh";
    }
    auto session = start_at_main_menu(options);
    std::int16_t saved = 7;
    if (c.moment == Moment::prompt_to_go_on) {
        session->send("b");
        ASSERT_TRUE(session->wait_for_text(kSetUpPromptRow, kSetUpPrompt))
            << session->screen().text();
        session->send("a");
        ASSERT_TRUE(session->wait_for_text(9, " QUESTION 8 ")) << session->screen().text();
        ASSERT_TRUE(session->wait_for_text(18, " enter response (A/B/C/Q)"))
            << session->screen().text();
        session->send("a");
        ASSERT_TRUE(session->wait_for_text(23, " press any key to continue..."))
            << session->screen().text();
        saved = 8;
    }

    ASSERT_FALSE(same_modes(session->terminal_modes_at_start(), session->terminal_modes()))
        << "the program runs in modes of its own";

    switch (c.ending) {
        case Ending::sigterm:
            kill(session->pid(), SIGTERM);
            break;
        case Ending::sighup:
            kill(session->pid(), SIGHUP);
            break;
        case Ending::sigquit:
            kill(session->pid(), SIGQUIT);
            break;
        case Ending::sigsegv:
            kill(session->pid(), SIGSEGV);
            break;
        case Ending::hang_up:
        case Ending::hang_up_unsignalled:
            session->hang_up();
            break;
    }
    EXPECT_EQ(session->wait_exit(kEndWithin), c.status) << session->stderr_text();
    EXPECT_EQ(directory_.read_file("NUMO.DAT"), progress_bytes(saved));
    if (c.ending != Ending::hang_up && c.ending != Ending::hang_up_unsignalled) {
        EXPECT_TRUE(same_modes(session->terminal_modes_at_start(), session->terminal_modes()));
        EXPECT_TRUE(session->screen().cursor_visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtTheMenuAndInAGame, EndingSignalTest,
    testing::Values(
        Case{"SigtermAtTheMainMenu", Ending::sigterm, Moment::main_menu, 128 + SIGTERM},
        Case{"SighupAtTheMainMenu", Ending::sighup, Moment::main_menu, 128 + SIGHUP},
        Case{"SigquitAtTheMainMenu", Ending::sigquit, Moment::main_menu, 128 + SIGQUIT},
        Case{"SigsegvAtTheMainMenu", Ending::sigsegv, Moment::main_menu, 128 + SIGSEGV},
        Case{"HangUpAtTheMainMenu", Ending::hang_up, Moment::main_menu, 128 + SIGHUP},
        Case{"HangUpWithoutASignal", Ending::hang_up_unsignalled, Moment::main_menu, 0},
        Case{"SigtermAtThePromptToGoOn", Ending::sigterm, Moment::prompt_to_go_on, 128 + SIGTERM},
        Case{"SighupAtThePromptToGoOn", Ending::sighup, Moment::prompt_to_go_on, 128 + SIGHUP},
        Case{"SigquitAtThePromptToGoOn", Ending::sigquit, Moment::prompt_to_go_on, 128 + SIGQUIT},
        Case{"HangUpAtThePromptToGoOn", Ending::hang_up, Moment::prompt_to_go_on, 128 + SIGHUP}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane::test_support
