#include "platform/null_keyboard.hpp"

#include "platform/terminal_signals.hpp"

namespace quorvane {

bool NullKeyboard::break_pending() const {
    return break_requested();
}

bool NullKeyboard::take_break() {
    return take_break_request();
}

void NullKeyboard::pause(std::chrono::milliseconds delay) {
    pause_handling_signals(delay);
}

}  // namespace quorvane
