#pragma once
// The screen in the page: 25 rows of cells drawn by the page's script, only the rows that
// changed since the last frame. The stops' texts land on it as they would on a terminal.
#include <array>
#include <cstdint>

#include "console/display.hpp"

namespace quorvane {

class WebDisplay final : public Display {
  public:
    WebDisplay();
    void present(const Screen& screen) override;
    // The page has no bell of its own; the game's sound is its tones.
    void ring_bell() override {}
    bool output_is_terminal() const override { return true; }
    void write_plain(const Screen& screen, TextView text) override;
    // The page keeps the last screen; there is nothing to give back.
    void restore(const Screen&) override {}

  private:
    // A cell as the page draws it: the glyph's code point, the foreground and the background.
    using PageCell = std::uint32_t;
    using PageRow = std::array<PageCell, kColumns>;

    void put_plain_byte(std::uint8_t byte);
    void next_plain_row();
    void draw_changed_rows();

    std::array<PageRow, kRows> wanted_{};
    std::array<PageRow, kRows> shown_{};
    bool anything_shown_ = false;
    // Where plain text goes on, once the first of it has been written.
    bool plain_started_ = false;
    int plain_row_ = 1;
    int plain_column_ = 1;
    PageCell plain_colors_ = 0;
};

}  // namespace quorvane
