#include "console/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/suspension.hpp"
#include "console/terminal_description.hpp"
#include "console/terminal_keys.hpp"

namespace quorvane {

namespace {

// A sequence begun with Esc that is still incomplete after this long was a lone Esc.
constexpr auto kEscapeDelay = std::chrono::milliseconds(50);

// What the signal handlers share with the program: flags, and a pipe that wakes the waits.
std::atomic<bool> break_requested{false};
std::atomic<bool> resize_requested{false};
std::atomic<bool> redraw_requested{false};
int signal_pipe[2] = {-1, -1};

// What a handler needs to give the terminal back on a fatal signal or a suspension.
int emergency_tty = -1;
termios emergency_saved{};
termios emergency_game{};
char emergency_reset[64];
std::size_t emergency_reset_length = 0;

void wake_program() {
    const int saved_errno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

void give_terminal_back_from_handler() {
    if (emergency_tty < 0) return;
    tcsetattr(emergency_tty, TCSADRAIN, &emergency_saved);
    [[maybe_unused]] const ssize_t ignored =
        write(emergency_tty, emergency_reset, emergency_reset_length);
}

extern "C" void on_break_signal(int) {
    break_requested.store(true);
    wake_program();
}

extern "C" void on_resize_signal(int) {
    resize_requested.store(true);
    wake_program();
}

// SIGTERM and SIGHUP end the program at once, even in a wait. Every save is already on the
// medium and the descriptors close with the process, so only the terminal needs giving back.
extern "C" void on_ending_signal(int) {
    give_terminal_back_from_handler();
    _exit(0);
}

extern "C" void on_suspend_signal(int) {
    const int saved_errno = errno;
    note_suspension();  // the tone player cuts its tone off when it wakes
    give_terminal_back_from_handler();
    std::signal(SIGTSTP, SIG_DFL);
    // The signal is blocked while its handler runs: unblocked, it stops the process at once.
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &suspend, nullptr);
    raise(SIGTSTP);
    // Continued: take the terminal again and draw the whole screen anew.
    std::signal(SIGTSTP, on_suspend_signal);
    if (emergency_tty >= 0) tcsetattr(emergency_tty, TCSADRAIN, &emergency_game);
    redraw_requested.store(true);
    wake_program();
    errno = saved_errno;
}

void install_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

bool open_signal_pipe() {
    if (signal_pipe[0] >= 0) return true;
    if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    return true;
}

void drain_signal_pipe() {
    char bytes[64];
    while (read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

// Keys are single bytes and no key echoes; the quit character (Ctrl+\) raises the break
// signal, while the interrupt and suspend characters are switched off so that Ctrl+C and
// Ctrl+Z are ordinary keys.
termios game_modes(const termios& saved) {
    termios modes = saved;
    modes.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    modes.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
    modes.c_lflag |= ISIG;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = 0x1C;
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    return modes;
}

}  // namespace

TerminalFrontend::TerminalFrontend() {
    input_redirected_ = isatty(STDIN_FILENO) == 0;
    output_is_terminal_ = isatty(STDOUT_FILENO) != 0;
    open_signal_pipe();
    install_handler(SIGINT, on_break_signal);
    install_handler(SIGQUIT, on_break_signal);

    tty_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty_ < 0) return;  // no terminal: the program runs without drawing
    fcntl(tty_, F_SETFL, fcntl(tty_, F_GETFL) | O_NONBLOCK);

    if (load_terminal_description(tty_)) {
        TerminalCaps caps = TerminalCaps::from_terminfo();
        termios output_modes{};
        caps.line_feed_returns = tcgetattr(tty_, &output_modes) == 0 &&
                                 (output_modes.c_oflag & OPOST) && (output_modes.c_oflag & ONLCR);
        decoder_ = KeyDecoder(terminfo_key_sequences());
        if (!caps.cup.empty()) {
            std::string reset = caps.sgr0 + caps.cnorm;
            if (reset.size() <= sizeof emergency_reset) {
                std::memcpy(emergency_reset, reset.data(), reset.size());
                emergency_reset_length = reset.size();
            }
            renderer_.emplace(std::move(caps));
        }
    } else {
        decoder_ = KeyDecoder(xterm_key_sequences());
    }

    if (tcgetattr(tty_, &saved_modes_) == 0) {
        emergency_saved = saved_modes_;
        emergency_game = game_modes(saved_modes_);
        emergency_tty = tty_;
        if (tcsetattr(tty_, TCSADRAIN, &emergency_game) == 0) modes_set_ = true;
    }
    install_handler(SIGTERM, on_ending_signal);
    install_handler(SIGHUP, on_ending_signal);
    install_handler(SIGTSTP, on_suspend_signal);
    install_handler(SIGWINCH, on_resize_signal);
    if (draws()) update_size();
}

TerminalFrontend::~TerminalFrontend() {
    if (modes_set_) tcsetattr(tty_, TCSADRAIN, &saved_modes_);
    emergency_tty = -1;
    if (tty_ >= 0) close(tty_);
}

void TerminalFrontend::write_all(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(tty_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out{tty_, POLLOUT, 0};
            poll(&out, 1, 100);
        } else {
            return;  // the terminal is gone; nothing more can be shown
        }
    }
}

void TerminalFrontend::update_size() {
    winsize size{};
    if (ioctl(tty_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        renderer_->set_size(size.ws_row, size.ws_col);
    }
}

void TerminalFrontend::present(const Screen& screen) {
    last_screen_ = &screen;
    if (!draws()) return;
    out_.clear();
    renderer_->render(screen, out_);
    if (!out_.empty()) write_all(out_);
}

bool TerminalFrontend::handle_signals() {
    drain_signal_pipe();
    bool redraw = false;
    if (resize_requested.exchange(false) && draws()) {
        update_size();
        redraw = true;
    }
    if (redraw_requested.exchange(false) && draws()) {
        renderer_->invalidate();
        update_size();
        redraw = true;
    }
    if (redraw && last_screen_ != nullptr) present(*last_screen_);
    return break_requested.load();
}

void TerminalFrontend::collect_keys(std::deque<Text>& type_ahead) {
    if (tty_ < 0 || input_redirected_) return;
    std::vector<Text> keys;
    std::uint8_t bytes[256];
    for (;;) {
        const ssize_t n = read(tty_, bytes, sizeof bytes);
        if (n <= 0) break;
        decoder_.feed(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(n)), keys);
        last_input_ = Clock::now();
    }
    if (decoder_.pending() && Clock::now() - last_input_ >= kEscapeDelay) decoder_.flush(keys);
    for (Text& key : keys) type_ahead.push_back(std::move(key));
}

bool TerminalFrontend::wait_readable(int fd, int timeout_ms) {
    pollfd fds[2] = {{signal_pipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
    const nfds_t count = fd >= 0 ? 2 : 1;
    const int ready = poll(fds, count, timeout_ms);
    if (ready > 0 && (fds[0].revents & POLLIN)) return !handle_signals();
    if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) && fd == tty_) {
        // The terminal hung up; the program ends at its next look for a key.
        tty_hung_up_ = true;
    }
    return !break_requested.load();
}

void TerminalFrontend::wait_for_input() {
    if (break_requested.load()) return;
    int timeout_ms = -1;
    if (decoder_.pending()) {
        const auto left = kEscapeDelay - (Clock::now() - last_input_);
        if (left <= Clock::duration::zero()) return;
        timeout_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    const bool keyboard = tty_ >= 0 && !input_redirected_ && !tty_hung_up_;
    wait_readable(keyboard ? tty_ : -1, timeout_ms);
}

int TerminalFrontend::read_redirected_byte() {
    while (redirected_next_ == redirected_end_) {
        if (!wait_readable(STDIN_FILENO, -1)) return kInterrupted;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 0) <= 0) continue;
        const ssize_t n = read(STDIN_FILENO, redirected_buffer_, sizeof redirected_buffer_);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return kEndOfInput;
        redirected_next_ = 0;
        redirected_end_ = static_cast<std::size_t>(n);
    }
    return redirected_buffer_[redirected_next_++];
}

bool TerminalFrontend::take_break() {
    return break_requested.exchange(false);
}

void TerminalFrontend::ring_bell() {
    if (draws()) write_all(renderer_->bell());
}

void TerminalFrontend::pause(std::chrono::milliseconds delay) {
    const auto deadline = Clock::now() + delay;
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return;
        wait_readable(-1,
                      static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
}

void TerminalFrontend::write_plain(const Screen& screen, TextView text) {
    // Before the first screen is shown the text goes where the terminal's cursor stands.
    if (output_is_terminal_ && draws() && !plain_text_written_ && last_screen_ != nullptr) {
        // The text lands where the screen's cursor stands, in the colours of the cell there.
        out_.clear();
        renderer_->render(screen, out_);
        renderer_->place_for_plain_text(screen, out_);
        write_all(out_);
        plain_text_written_ = true;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

void TerminalFrontend::discard_type_ahead() {
    if (tty_ < 0) return;
    tcflush(tty_, TCIFLUSH);
    std::uint8_t bytes[256];
    while (read(tty_, bytes, sizeof bytes) > 0) {
    }
    std::vector<Text> dropped;
    decoder_.flush(dropped);
}

void TerminalFrontend::wait_for_one_key() {
    if (tty_ < 0) return;
    for (;;) {
        if (tty_hung_up_) return;
        wait_readable(tty_, -1);
        break_requested.store(false);  // a break here has nothing left to stop
        std::uint8_t bytes[256];
        bool got_key = false;
        while (read(tty_, bytes, sizeof bytes) > 0) got_key = true;
        if (got_key) return;
    }
}

void TerminalFrontend::restore(const Screen& screen) {
    if (draws() && last_screen_ != nullptr) {
        out_.clear();
        if (plain_text_written_) {
            renderer_->finish_in_place(out_);
        } else {
            renderer_->render(screen, out_);
            renderer_->finish(screen, out_);
        }
        write_all(out_);
    }
    if (modes_set_) {
        tcsetattr(tty_, TCSADRAIN, &saved_modes_);
        modes_set_ = false;
    }
    emergency_tty = -1;
}

}  // namespace quorvane
