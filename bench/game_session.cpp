#include "game_session.hpp"

#include <time.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "question_fixture.hpp"

namespace quorvane::bench {

namespace {

using namespace std::chrono_literals;

constexpr char kStoredAnswers[] = "ABCABCABCA";

std::string question_text(int question_number) {
    return "WHICH PLAYER HIT " + std::to_string(question_number) + " HR";
}

std::string question_file() {
    std::vector<test_support::QuestionTexts> questions;
    for (int n = 1; n <= kQuestionsInAGame; ++n) {
        const std::string number = std::to_string(n);
        questions.push_back({question_text(n), "IN THE SEASON OF 19" + number, "FOR THE HOME TEAM?",
                             "BABE RUTH", "HANK AARON", "ROGER MARIS", kStoredAnswers[n - 1]});
    }
    return test_support::question_file_of(questions);
}

}  // namespace

GameSession::GameSession(const std::string& binary, Audio audio, const std::string& term) {
    directory_.write_file("KELDAR.DAT", question_file());
    directory_.write_file("NUMO.DAT", std::string(2, '\0'));
    test_support::PtyOptions options;
    options.program = binary;
    options.working_directory = directory_.path();
    options.term = term;
    if (audio == Audio::disk) {
        options.environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound_file()}};
    } else {
        options.environment = {{"SDL_AUDIODRIVER", "dummy"}};
    }
    started_ = std::chrono::steady_clock::now();
    session_ = std::make_unique<PtySession>(std::move(options));
}

void GameSession::expect(int row, std::string_view text, std::chrono::milliseconds timeout) {
    if (session_->wait_for_text(row, text, timeout)) return;
    throw std::runtime_error("no \"" + std::string(text) + "\" on row " + std::to_string(row) +
                             ":\n" + session_->screen().text() + session_->stderr_text());
}

void GameSession::settle() {
    if (!session_->wait_for_quiet(100ms)) throw std::runtime_error("the output does not stop");
}

void GameSession::pass_title() {
    expect(kTitlePromptRow, kContinuePrompt);
    send(" ");
    expect(kMainMenuPromptRow, kMainMenuPrompt);
}

void GameSession::start_game() {
    send("b");
    expect(kSetUpPromptRow, kSetUpPrompt);
    send("a");
    expect_question(1);
}

void GameSession::expect_both(int row, std::string_view text, int other_row,
                              std::string_view other_text) {
    const bool shown = session_->wait_for([&](const VtermScreen& screen) {
        return screen.row_text(row).find(text) != std::string::npos &&
               screen.row_text(other_row).find(other_text) != std::string::npos;
    });
    if (shown) return;
    throw std::runtime_error("no \"" + std::string(text) + "\" on row " + std::to_string(row) +
                             " with \"" + std::string(other_text) + "\" on row " +
                             std::to_string(other_row) + ":\n" + session_->screen().text());
}

void GameSession::expect_question(int question_number) {
    expect_both(kQuestionRow, question_text(question_number), kResponsePromptRow, kResponsePrompt);
}

void GameSession::answer(int question_number) {
    send(response_to(question_number));
    expect_both(kQuestionRow, question_text(question_number), kContinuePromptRow, kContinuePrompt);
}

void GameSession::answer_every_question() {
    for (int n = 1; n <= kQuestionsInAGame; ++n) {
        answer(n);
        if (n == kQuestionsInAGame) break;
        send(" ");
        expect_question(n + 1);
    }
}

bool GameSession::right_answer(int question_number) {
    return question_number % 2 == 1;
}

std::string_view GameSession::response_to(int question_number) {
    static const std::string kRight[] = {"a", "b", "c"};
    static const std::string kWrong[] = {"b", "c", "a"};
    const int stored = kStoredAnswers[question_number - 1] - 'A';
    return right_answer(question_number) ? kRight[stored] : kWrong[stored];
}

std::chrono::nanoseconds cpu_time_of(pid_t pid) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        throw std::runtime_error("no CPU clock for process " + std::to_string(pid));
    }
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

namespace {

std::int64_t status_kib(pid_t pid, std::string_view name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    while (status >> field) {
        if (field == name) {
            std::int64_t kib = 0;
            status >> kib;
            return kib;
        }
    }
    throw std::runtime_error("no " + std::string(name) + " for process " + std::to_string(pid));
}

}  // namespace

std::int64_t peak_resident_kib(pid_t pid) {
    return status_kib(pid, "VmHWM:");
}

std::int64_t private_resident_kib(pid_t pid) {
    return status_kib(pid, "RssAnon:");
}

}  // namespace quorvane::bench
