#pragma once
// The real program on a pseudo-terminal of 80 x 25, in a directory of its own that holds ten
// questions, driven as a player drives it; every step that does not come throws.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "program_texts.hpp"
#include "pty_session.hpp"
#include "temporary_directory.hpp"

namespace quorvane::bench {

using test_support::PtySession;
using test_support::VtermScreen;

using namespace test_support;  // the program's prompts and their rows

inline constexpr int kQuestionsInAGame = 10;  // five for each team

enum class Audio { dummy, disk };

class GameSession {
  public:
    // Starts the program on a terminal of the type; with Audio::disk its sound goes into
    // sound_file().
    GameSession(const std::string& binary, Audio audio, const std::string& term = "xterm-256color");

    PtySession& terminal() { return *session_; }
    // Just before the program was started.
    std::chrono::steady_clock::time_point started() const { return started_; }
    pid_t pid() const { return session_->pid(); }
    std::string sound_file() const { return directory_.file("sound.raw"); }
    std::string progress_file() const { return directory_.read_file("NUMO.DAT"); }

    void send(std::string_view keys) { session_->send(keys); }
    // Waits for the text on the row; throws with the screen when it does not come.
    void expect(int row, std::string_view text,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Waits until nothing has come for a moment.
    void settle();

    void pass_title();
    // From the main menu: B, then A for five questions a team; waits for question 1.
    void start_game();
    // Waits for question n (from 1) and its response prompt.
    void expect_question(int question_number);
    // Answers question n and waits for the prompt to go on under it.
    void answer(int question_number);
    // Plays the game from question 1 to the prompt after the last answer.
    void answer_every_question();
    // The response to question n (from 1): right for odd n, wrong for even n.
    static std::string_view response_to(int question_number);
    static bool right_answer(int question_number);

  private:
    // Waits until both texts stand on their rows, so that a screen left from before does not
    // count.
    void expect_both(int row, std::string_view text, int other_row, std::string_view other_text);

    test_support::TemporaryDirectory directory_;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<PtySession> session_;
};

// The program's CPU time so far, user and system, all its threads; nanosecond resolution.
std::chrono::nanoseconds cpu_time_of(pid_t pid);
// The largest resident size the process has had, in KiB, shared libraries' pages included.
std::int64_t peak_resident_kib(pid_t pid);
// The resident memory that is the process's own (neither file nor shared pages), in KiB.
std::int64_t private_resident_kib(pid_t pid);

}  // namespace quorvane::bench
