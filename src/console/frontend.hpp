#pragma once
// The platform side of the console: a display, a keyboard and the break signal. The terminal
// is one front-end, the scripted console of the tests another; game code sees neither.
#include <chrono>
#include <deque>

#include "console/screen.hpp"
#include "console/text.hpp"

namespace quorvane {

class Frontend {
  public:
    virtual ~Frontend() = default;

    // Brings the display up to date with the screen; called before every wait.
    virtual void present(const Screen& screen) = 0;
    // Moves every keystroke that has arrived into the type-ahead, in order; never blocks.
    virtual void collect_keys(std::deque<Text>& type_ahead) = 0;
    // Blocks until a key may have arrived, a break is pending or the display needs a redraw.
    virtual void wait_for_input() = 0;

    // The keyboard's terminal has hung up: no key can come any more.
    virtual bool keyboard_lost() const = 0;

    // Standard input is a file or a pipe: every byte is one key.
    virtual bool input_redirected() const = 0;
    // The next byte of redirected input (0 to 255), waiting for it; or one of these.
    static constexpr int kEndOfInput = -1;
    static constexpr int kInterrupted = -2;  // a break arrived first: the caller checks for it
    virtual int read_redirected_byte() = 0;

    // A Ctrl+Break noted since the last call; clears it.
    virtual bool take_break() = 0;
    virtual void ring_bell() = 0;

    // A short fixed delay; the screen is brought up to date first, typed keys wait.
    virtual void pause(std::chrono::milliseconds delay) = 0;

    // The stops write to standard output as plain console text, at the console's cursor.
    virtual bool output_is_terminal() const = 0;
    virtual void write_plain(const Screen& screen, TextView text) = 0;
    // The final prompt: every typed key is thrown away, then one key is waited for, not shown.
    virtual void discard_type_ahead() = 0;
    virtual void wait_for_one_key() = 0;

    // Gives the display back: modes restored, cursor shown where writing stopped, last screen kept.
    virtual void restore(const Screen& screen) = 0;
};

}  // namespace quorvane
