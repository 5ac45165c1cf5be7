#pragma once
// Where keys come from: the terminal, redirected standard input, or a test's script. A
// keyboard also notes Ctrl+Break the moment it arrives and does the program's waiting.
#include <chrono>
#include <deque>

#include "console/text.hpp"

namespace quorvane {

class Keyboard {
  public:
    virtual ~Keyboard() = default;

    // Moves every keystroke that has arrived into the type-ahead, in order; never blocks.
    virtual void collect_keys(std::deque<Text>& type_ahead) = 0;
    // Blocks until a key may have arrived, a break is pending or the display needs a redraw.
    virtual void wait_for_input() = 0;
    // No key can come any more (the terminal hung up, or there is none).
    virtual bool keyboard_lost() const = 0;

    // Standard input is a file or a pipe: every byte is one key.
    virtual bool input_redirected() const = 0;
    // The next byte of redirected input (0 to 255), waiting for it; or one of these.
    static constexpr int kEndOfInput = -1;
    static constexpr int kInterrupted = -2;  // a break arrived first: the caller checks for it
    virtual int read_redirected_byte() = 0;

    // A Ctrl+Break noted since the last call; clears it.
    virtual bool take_break() = 0;

    // A short fixed delay; typed keys wait.
    virtual void pause(std::chrono::milliseconds delay) = 0;

    // The final prompt: every typed key is thrown away, then one key is waited for, not shown.
    virtual void discard_type_ahead() = 0;
    virtual void wait_for_one_key() = 0;
};

}  // namespace quorvane
