#include "terminal_figures.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "changed_cells.hpp"
#include "game_session.hpp"

namespace quorvane::bench {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The progress file once question 10 is answered.
const std::string kLastQuestionSaved{"\x0a\x00", 2};

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double milliseconds_of(std::chrono::nanoseconds time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

std::string prompt_row(std::string_view prompt) {
    std::string row = std::string(14, ' ') + std::string(prompt);
    return row + std::string(80 - row.size(), ' ');
}

std::vector<std::string> rows_of(const VtermScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= screen.rows(); ++row) rows.push_back(screen.row_text(row));
    return rows;
}

// The screen shows these rows; the row that tells the screens apart is compared first.
bool shows(const VtermScreen& screen, const std::vector<std::string>& rows, int telling_row) {
    if (screen.row_text(telling_row) != rows[static_cast<std::size_t>(telling_row - 1)]) {
        return false;
    }
    return rows_of(screen) == rows;
}

void wait_or_throw(GameSession& game, const std::function<bool(const VtermScreen&)>& condition,
                   const char* what) {
    if (!game.terminal().wait_for(condition)) {
        throw std::runtime_error(std::string("no ") + what + ":\n" +
                                 game.terminal().screen().text());
    }
}

struct OutputSample {
    double sent;
    double needed;
};

// The bytes that the keys make the program send, and what the changed cells need.
OutputSample output_for(GameSession& game, std::string_view keys, int row, std::string_view text) {
    game.settle();
    const TerminalPicture before = picture_of(game.terminal().screen());
    const std::size_t bytes_before = game.terminal().bytes_received();
    game.send(keys);
    game.expect(row, text);
    game.settle();
    const TerminalPicture after = picture_of(game.terminal().screen());
    return {static_cast<double>(game.terminal().bytes_received() - bytes_before),
            static_cast<double>(changed_cell_bytes(before, after))};
}

}  // namespace

std::vector<Figure> measure_idle_cpu(const std::string& binary, int runs,
                                     std::chrono::seconds window) {
    enum Place { main_menu, response_prompt, continue_prompt };
    struct Watch {
        std::unique_ptr<GameSession> game;
        Place place;
        Clock::time_point start;
        std::chrono::nanoseconds cpu_at_start;
    };
    // All waits are watched at the same time; each window opens when its prompt is shown.
    std::vector<Watch> watches;
    for (int run = 0; run < runs; ++run) {
        for (const Place place : {main_menu, response_prompt, continue_prompt}) {
            auto game = std::make_unique<GameSession>(binary, Audio::dummy);
            game->pass_title();
            if (place != main_menu) game->start_game();
            if (place == continue_prompt) game->answer(1);
            const pid_t pid = game->pid();
            watches.push_back({std::move(game), place, Clock::now(), cpu_time_of(pid)});
        }
    }
    std::vector<double> used[3];
    for (Watch& watch : watches) {
        std::this_thread::sleep_until(watch.start + window);
        const auto cpu = cpu_time_of(watch.game->pid()) - watch.cpu_at_start;
        used[watch.place].push_back(milliseconds_of(cpu));
    }
    const std::string per_window = ", CPU ms in " + std::to_string(window.count()) + " s";
    return {
        {"idle at the main menu" + per_window, used[main_menu], "< 10", max_below(10)},
        {"idle at a response prompt" + per_window, used[response_prompt], "< 10", max_below(10)},
        {"idle at \"press any key...\"" + per_window, used[continue_prompt], "< 10", max_below(10)},
    };
}

std::vector<Figure> measure_terminal_output(const std::string& binary, int runs) {
    struct Screenful {
        std::string what;
        std::vector<double> sent;
        std::vector<double> ratio;
        double needed = 0;
    };
    Screenful menu{"main menu", {}, {}}, question{"question screen", {}, {}},
        results{"results box", {}, {}}, rejected{"one rejected key", {}, {}};
    const auto record = [](Screenful& screenful, const OutputSample& sample) {
        screenful.sent.push_back(sample.sent);
        screenful.ratio.push_back(sample.sent / sample.needed);
        screenful.needed = sample.needed;
    };
    for (int run = 0; run < runs; ++run) {
        GameSession game(binary, Audio::dummy);
        game.expect(kTitlePromptRow, kContinuePrompt);
        record(menu, output_for(game, " ", kMainMenuPromptRow, kMainMenuPrompt));
        record(rejected, output_for(game, "x", kMainMenuPromptRow + 1, kMainMenuPrompt));
        game.send("b");
        game.expect(kSetUpPromptRow, kSetUpPrompt);
        record(question, output_for(game, "a", kResponsePromptRow, kResponsePrompt));
        game.expect_question(1);
        game.answer_every_question();
        record(results, output_for(game, " ", kResultsPromptRow, kContinuePrompt));
    }
    std::vector<Figure> figures;
    for (Screenful* screenful : {&menu, &question, &results, &rejected}) {
        const std::string needed = std::to_string(static_cast<int>(screenful->needed));
        const bool is_key = screenful == &rejected;
        figures.push_back(
            {"terminal bytes sent for " + screenful->what + " (cells need " + needed + ")",
             screenful->sent, is_key ? "< 100" : "", is_key ? max_below(100) : nullptr, 0});
        figures.push_back({"  sent / needed by the changed cells", screenful->ratio, "<= 1.5",
                           all_within(0, 1.5), 2});
    }
    return figures;
}

std::vector<Figure> measure_key_latency(const std::string& binary, int keys) {
    GameSession game(binary, Audio::dummy);
    game.pass_title();
    game.settle();
    const std::vector<std::string> main_menu = rows_of(game.terminal().screen());
    game.send("d");
    game.expect(kSoundMenuPromptRow, kSoundMenuPrompt);
    game.settle();
    const std::vector<std::string> sound_menu = rows_of(game.terminal().screen());
    game.send("a");
    game.expect(kMainMenuPromptRow, kMainMenuPrompt);
    game.settle();

    const auto timed = [&](std::string_view key,
                           const std::function<bool(const VtermScreen&)>& answer,
                           const char* what) {
        const Clock::time_point sent = Clock::now();
        game.send(key);
        wait_or_throw(game, answer, what);
        return milliseconds_between(sent, Clock::now());
    };
    const auto shows_main_menu = [&](const VtermScreen& screen) {
        return shows(screen, main_menu, kMainMenuPromptRow);
    };
    const auto shows_sound_menu = [&](const VtermScreen& screen) {
        return shows(screen, sound_menu, kSoundMenuPromptRow);
    };

    // D at the main menu draws the sound menu; A there sets the sound on and draws the main
    // menu again.
    std::vector<double> choices;
    while (static_cast<int>(choices.size()) < keys) {
        choices.push_back(timed("d", shows_sound_menu, "sound menu"));
        choices.push_back(timed("a", shows_main_menu, "main menu"));
    }
    // A rejected key writes the prompt on the next row; the menu is entered afresh after four,
    // so that every rejection still changes the screen.
    constexpr int kRejectionsPerMenu = 4;
    const std::string prompt = prompt_row(kMainMenuPrompt);
    std::vector<double> rejections;
    while (static_cast<int>(rejections.size()) < keys) {
        for (int k = 1; k <= kRejectionsPerMenu; ++k) {
            rejections.push_back(timed(
                "x",
                [&](const VtermScreen& screen) {
                    return screen.row_text(kMainMenuPromptRow + k) == prompt;
                },
                "rejection"));
        }
        timed("d", shows_sound_menu, "sound menu");
        timed("a", shows_main_menu, "main menu");
    }
    rejections.resize(static_cast<std::size_t>(keys));
    return {
        {"key latency, menu choice (D, A), ms", choices, "p99 < 5", p99_below(5), 3},
        {"key latency, rejected key (X), ms", rejections, "p99 < 5", p99_below(5), 3},
    };
}

std::vector<Figure> measure_start_up(const std::string& binary, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        GameSession game(binary, Audio::dummy);
        game.expect(kTitlePromptRow, kContinuePrompt);
        times.push_back(milliseconds_between(game.started(), Clock::now()));
    }
    return {{"start-up to the whole title banner, ms (330 of it the banner's row pauses)", times,
             "", nullptr, 1}};
}

std::vector<Figure> measure_whole_game(const std::string& binary, int runs) {
    // The title's key, sound off, a game of five questions a team, the results' key.
    std::string keys =
        " db"
        "ba";
    for (int n = 1; n <= kQuestionsInAGame; ++n) {
        keys += GameSession::response_to(n);
        keys += ' ';
    }
    keys += ' ';
    std::vector<double> wall, cpu, resident, private_resident;
    for (int run = 0; run < runs; ++run) {
        GameSession game(binary, Audio::dummy);
        // Typed once the program has its terminal modes, which it sets before it draws.
        wait_or_throw(
            game, [&](const VtermScreen&) { return game.terminal().bytes_received() > 0; },
            "output");
        game.send(keys);
        // The screens of keys typed ahead are never shown: the program draws when it waits.
        // The game is over when the last answer is saved and the main menu is back.
        const std::string main_prompt = prompt_row(kMainMenuPrompt);
        wait_or_throw(
            game,
            [&](const VtermScreen& screen) {
                return game.progress_file() == kLastQuestionSaved &&
                       screen.row_text(kMainMenuPromptRow) == main_prompt;
            },
            "main menu after the results");
        wall.push_back(milliseconds_between(game.started(), Clock::now()));
        cpu.push_back(milliseconds_of(cpu_time_of(game.pid())));
        resident.push_back(static_cast<double>(peak_resident_kib(game.pid())) / 1024.0);
        private_resident.push_back(static_cast<double>(private_resident_kib(game.pid())) / 1024.0);
        game.send("q");
        game.terminal().wait_exit();
    }
    return {
        {"whole scripted game, sound off, keys typed ahead: ms from start (330 of it title pauses)",
         wall, "", nullptr, 1},
        {"  its CPU time, ms", cpu, "", nullptr, 1},
        {"  its peak resident size (sound off), MiB", resident, "", nullptr, 2},
        {"  of that its own memory at the end (anonymous pages), MiB", private_resident, "",
         nullptr, 2},
    };
}

}  // namespace quorvane::bench
