#pragma once
// Turns the screen model into terminal bytes. Keeps the last frame it sent and writes only the
// cells that changed, colour codes only when they change, all into one buffer.
// Pure code: the caller writes the bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/screen.hpp"
#include "console/terminal_caps.hpp"

namespace quorvane {

class Renderer {
  public:
    explicit Renderer(TerminalCaps caps);

    // The terminal's size; below 80 x 25 render() shows a notice instead of the screen.
    void set_size(int rows, int columns);
    // What the terminal shows is unknown (start, resize, resume): the next render redraws all.
    void invalidate();

    // Appends the bytes that bring the terminal from what it shows to the screen;
    // the cursor stays hidden.
    void render(const Screen& screen, std::string& out);
    // Appends the bytes that give the terminal back: attributes reset, cursor shown at the
    // screen's cursor (a full row puts it on column 80).
    void finish(const Screen& screen, std::string& out);
    // Appends the bytes that make plain text written next to the terminal land at the screen's
    // cursor (after a full row: at the start of the next one) in the colours of the cell there.
    // The terminal then shows what the renderer does not know: a later render redraws all.
    void place_for_plain_text(const Screen& screen, std::string& out);
    // Like finish, but the cursor stays where the plain text left it.
    void finish_in_place(std::string& out);
    // The bell, once (empty when the terminal has none).
    std::string bell() const { return caps_.bel; }

  private:
    // A cell as the terminal shows it; code 0: not known; colour -1: the terminal's own.
    struct Shown {
        std::uint8_t code = ' ';
        int foreground = -1;
        int background = -1;
        bool operator==(const Shown&) const = default;
    };
    using Frame = std::array<Shown, kRows * kColumns>;

    bool too_small() const { return rows_ < kRows || columns_ < kColumns; }
    Shown wanted(const Cell& cell) const;
    bool bold_for(int foreground) const;
    void show_notice(std::string& out);
    void start_from_clear(const Frame& frame, std::string& out);
    void scroll_if_shifted(const Frame& frame, std::string& out);
    void draw_changes(const Frame& frame, std::string& out);
    bool clear_to_end_of_row(const Frame& frame, int row, int column, std::string& out);
    void move_to(int row, int column, std::string& out);
    void draw_cell(int row, int column, const Shown& cell, std::string& out);
    // Foreground -1 keeps the pen's: a blank looks the same in any foreground.
    void set_pen(int foreground, int background, std::string& out);
    Shown blank_in_pen() const;

    TerminalCaps caps_;
    bool colours_ = false;         // the terminal gets colour codes
    bool bright_is_bold_ = false;  // fewer than 16 colours: bright foregrounds use bold
    int rows_ = kRows;
    int columns_ = kColumns;
    bool known_ = false;
    Frame shown_{};
    int pen_foreground_ = -2;  // colours the terminal writes with now; -2 unknown
    int pen_background_ = -2;
    int cursor_row_ = -1;  // where the terminal's cursor stands, from 0; -1 unknown
    int cursor_column_ = -1;
    bool cursor_hidden_ = false;
    bool notice_shown_ = false;
};

}  // namespace quorvane
