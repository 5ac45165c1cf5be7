#include "platform/redirected_keyboard.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal_signals.hpp"

namespace quorvane {

void RedirectedKeyboard::wait_for_input() {
    if (break_requested()) return;
    wait_for_descriptor(-1, -1);
}

int RedirectedKeyboard::read_redirected_byte() {
    while (next_ == end_) {
        wait_for_descriptor(STDIN_FILENO, -1);
        if (break_requested()) return kInterrupted;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 0) <= 0) continue;
        const ssize_t n = read(STDIN_FILENO, buffer_, sizeof buffer_);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return kEndOfInput;
        next_ = 0;
        end_ = static_cast<std::size_t>(n);
    }
    return buffer_[next_++];
}

bool RedirectedKeyboard::take_break() {
    return take_break_request();
}

void RedirectedKeyboard::pause(std::chrono::milliseconds delay) {
    pause_handling_signals(delay);
}

void RedirectedKeyboard::discard_type_ahead() {
    if (tty_ >= 0) tcflush(tty_, TCIFLUSH);
}

}  // namespace quorvane
