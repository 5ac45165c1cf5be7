#pragma once
// A scripted console that runs a test's function at every break check, so that a test sees
// the program between its steps: which cells a row wrote, which group of lines is current.
#include <functional>

#include "console/console.hpp"
#include "console/frontend.hpp"
#include "scripted_console.hpp"

namespace quorvane::test_support {

// Passes everything on to the scripted front-end; a break check first runs the probe.
class BreakCheckProbe final : public Frontend {
  public:
    explicit BreakCheckProbe(ScriptedFrontend& scripted) : scripted_(scripted) {}

    std::function<void()> on_check;

    void present(const Screen& screen) override { scripted_.present(screen); }
    void collect_keys(std::deque<Text>& type_ahead) override { scripted_.collect_keys(type_ahead); }
    void wait_for_input() override { scripted_.wait_for_input(); }
    bool keyboard_lost() const override { return scripted_.keyboard_lost(); }
    bool input_redirected() const override { return scripted_.input_redirected(); }
    int read_redirected_byte() override { return scripted_.read_redirected_byte(); }
    bool take_break() override;
    void ring_bell() override { scripted_.ring_bell(); }
    void pause(std::chrono::milliseconds delay) override { scripted_.pause(delay); }
    bool output_is_terminal() const override { return scripted_.output_is_terminal(); }
    void write_plain(const Screen& screen, TextView text) override {
        scripted_.write_plain(screen, text);
    }
    void discard_type_ahead() override { scripted_.discard_type_ahead(); }
    void wait_for_one_key() override { scripted_.wait_for_one_key(); }
    void restore(const Screen& screen) override { scripted_.restore(screen); }

  private:
    ScriptedFrontend& scripted_;
};

// A console installed for the length of a test, its break checks probed.
struct ProbedConsole {
    VirtualTonePlayer tones;
    ScriptedFrontend frontend{tones};
    BreakCheckProbe probe{frontend};
    Console console{probe, tones};
};

// Makes the cells written from now on stand apart from blanks left by a clear in 7 on 0:
// from the first break check away from the top left corner on, drawing is in 7 on 1.
void mark_written_cells(ProbedConsole& console);

}  // namespace quorvane::test_support
