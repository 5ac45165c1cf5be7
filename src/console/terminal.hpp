#pragma once
// The console on the controlling terminal: our own renderer over the terminal description,
// the key decoder on the terminal's input, and Ctrl+\ (the quit character) as Ctrl+Break.
#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>

#include "console/frontend.hpp"
#include "console/key_decoder.hpp"
#include "console/renderer.hpp"

namespace quorvane {

class TerminalFrontend final : public Frontend {
  public:
    TerminalFrontend();
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    void present(const Screen& screen) override;
    void collect_keys(std::deque<Text>& type_ahead) override;
    void wait_for_input() override;
    bool keyboard_lost() const override { return tty_hung_up_ && !input_redirected_; }
    bool input_redirected() const override { return input_redirected_; }
    int read_redirected_byte() override;
    bool take_break() override;
    void ring_bell() override;
    void pause(std::chrono::milliseconds delay) override;
    bool output_is_terminal() const override { return output_is_terminal_; }
    void write_plain(const Screen& screen, TextView text) override;
    void discard_type_ahead() override;
    void wait_for_one_key() override;
    void restore(const Screen& screen) override;

  private:
    using Clock = std::chrono::steady_clock;

    bool draws() const { return renderer_.has_value(); }
    void write_all(const std::string& bytes);
    // Handles what the signal handlers noted; true when a break is pending.
    bool handle_signals();
    void update_size();
    // Blocks on the descriptor and the signal pipe; false when a break arrived first.
    bool wait_readable(int fd, int timeout_ms);

    int tty_ = -1;
    bool input_redirected_ = false;
    bool output_is_terminal_ = false;
    bool plain_text_written_ = false;  // the stops wrote past the renderer
    bool modes_set_ = false;
    bool tty_hung_up_ = false;
    termios saved_modes_{};
    std::optional<Renderer> renderer_;
    KeyDecoder decoder_;
    Clock::time_point last_input_{};
    const Screen* last_screen_ = nullptr;
    std::string out_;
    unsigned char redirected_buffer_[4096];
    std::size_t redirected_next_ = 0;
    std::size_t redirected_end_ = 0;
};

}  // namespace quorvane
