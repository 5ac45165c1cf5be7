#include "program_session.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace quorvane::test_support {

namespace {

using namespace std::chrono_literals;

// Well beyond the program's pause before it waits for the key.
constexpr auto kPauseBeforeFinalPrompt = 400ms;

}  // namespace

PtyOptions program_options(std::string program, std::string working_directory) {
    PtyOptions options;
    options.program = std::move(program);
    options.working_directory = std::move(working_directory);
    options.environment = {{"SDL_AUDIODRIVER", "dummy"}};
    return options;
}

std::unique_ptr<PtySession> start_at_main_menu(PtyOptions options) {
    auto session = std::make_unique<PtySession>(std::move(options));
    if (session->wait_for_text(kTitlePromptRow, kContinuePrompt, 3000ms)) {
        session->send(" ");
    }
    EXPECT_TRUE(session->wait_for_text(kMainMenuPromptRow, kMainMenuPrompt))
        << session->screen().text() << session->stderr_text();
    return session;
}

void answer_final_prompt(PtySession& session) {
    std::this_thread::sleep_for(kPauseBeforeFinalPrompt);
    session.send("k");
}

}  // namespace quorvane::test_support
