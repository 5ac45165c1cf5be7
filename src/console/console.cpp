#include "console/console.hpp"

#include <cassert>
#include <cmath>

#include "shell/stop.hpp"

namespace quorvane {

namespace {

Console* installed = nullptr;

// play_tone is a library routine of its own: its refusals carry its own location.
constexpr CodeLocation kPlayTone{0x1F2A, 0x0C41};

// Output goes out whenever the program is about to wait.
void present() {
    console().frontend().present(console().screen());
}

void wait_for_input() {
    present();
    console().frontend().wait_for_input();
}

}  // namespace

Console::Console(Frontend& frontend, TonePlayer& tones)
    : frontend_(frontend), tones_(tones), previous_(installed) {
    installed = this;
    screen_.set_bell_handler([this] { bell(); });
}

Console::~Console() {
    if (installed == this) installed = previous_;
}

void Console::bell() {
    frontend_.present(screen_);
    tones_.wait_until_silent();
    frontend_.ring_bell();
}

Console& console() {
    assert(installed != nullptr);
    return *installed;
}

void clear_screen() {
    console().screen().clear_screen();
}
void set_colors(std::int16_t foreground, std::int16_t background) {
    console().screen().set_colors(foreground, background);
}
void print_text(TextView text) {
    console().screen().print_text(text);
}
void print_line(TextView text) {
    console().screen().print_line(text);
}
void print_number(std::int16_t n) {
    console().screen().print_number(n);
}
void print_number_line(std::int16_t n) {
    console().screen().print_number_line(n);
}
void tab_to(std::int16_t column) {
    console().screen().tab_to(column);
}

Text poll_key() {
    Frontend& frontend = console().frontend();
    if (frontend.input_redirected()) {
        present();
        const int byte = frontend.read_redirected_byte();
        if (byte == Frontend::kEndOfInput) normal_end();
        if (byte == Frontend::kInterrupted) return {};
        return Text(1, static_cast<char>(byte));
    }
    std::deque<Text>& type_ahead = console().type_ahead();
    frontend.collect_keys(type_ahead);
    if (type_ahead.empty()) {
        // A terminal that hung up ends the program as the end of redirected input does.
        if (frontend.keyboard_lost()) normal_end();
        return {};
    }
    Text key = std::move(type_ahead.front());
    type_ahead.pop_front();
    return key;
}

Text lower_case(TextView text) {
    Text lower(text);
    for (char& byte : lower) {
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
    }
    return lower;
}

void wait_for_key() {
    check_break();
    while (poll_key().empty()) wait_for_input();
}

Text read_menu_choice(std::int16_t column, TextView prompt,
                      std::initializer_list<TextView> letters) {
    for (;;) {
        tab_to(column);
        print_line(prompt);
        Text key;
        for (;;) {
            check_break();
            key = poll_key();
            if (!key.empty()) break;
            wait_for_input();
        }
        // A two-byte key is cut to its first byte, 0, which no menu accepts.
        const Text choice = lower_case(key).substr(0, 1);
        for (TextView letter : letters) {
            if (choice == letter) return choice;
        }
    }
}

void pause(std::chrono::milliseconds delay) {
    present();
    console().frontend().pause(delay);
}

void play_tone(std::int16_t frequency, float duration) {
    TonePlayer& tones = console().tones();
    if (std::signbit(duration) || std::isnan(duration))
        fatal_stop(illegal_function_call, here(kPlayTone));
    if (duration == 0) {
        tones.stop();
        return;
    }
    if (std::nearbyint(static_cast<double>(duration)) > 65535)
        fatal_stop(illegal_function_call, here(kPlayTone));
    const std::uint16_t length = tone_length(duration);
    if (length == 0) return;
    present();
    for (;;) {
        check_break();
        if (tones.wait_for_room()) break;
    }
    if (frequency != 0 && frequency < 37) fatal_stop(illegal_function_call, here(kPlayTone));
    tones.play(Tone{frequency, length});
}

}  // namespace quorvane
