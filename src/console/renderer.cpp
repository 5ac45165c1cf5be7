#include "console/renderer.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "formats/cp437.hpp"

namespace quorvane {
namespace {

// The PC palette orders red and blue the other way round from the terminal's colour numbers.
constexpr std::array<int, 8> kTerminalColourOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kUnknownPen = -2;
constexpr int kTerminalColour = -1;
constexpr std::uint8_t kUnknownCode = 0;  // no cell wants code 0: it is drawn as a blank
// A scroll costs two scroll regions, a cursor move and the line feeds: about this many cells.
constexpr int kCellsWorthAScroll = 24;

constexpr int at(int row, int column) {
    return row * kColumns + column;
}

// A blank shows only its background; everything else shows both colours.
bool looks_same(const auto& shown, const auto& wanted) {
    return shown.code == wanted.code && shown.background == wanted.background &&
           (wanted.code == ' ' || shown.foreground == wanted.foreground);
}

}  // namespace

Renderer::Renderer(TerminalCaps caps) : caps_(std::move(caps)) {
    colours_ = caps_.colors >= 8 && !caps_.setaf.empty() && !caps_.setab.empty();
    bright_is_bold_ = colours_ && caps_.colors < 16 && !caps_.bold.empty() && !caps_.sgr0.empty();
    invalidate();
}

void Renderer::set_size(int rows, int columns) {
    if (rows == rows_ && columns == columns_) return;
    rows_ = rows;
    columns_ = columns;
    invalidate();
}

void Renderer::invalidate() {
    known_ = false;
    notice_shown_ = false;
    cursor_hidden_ = false;
    pen_foreground_ = colours_ ? kUnknownPen : kTerminalColour;
    pen_background_ = pen_foreground_;
    cursor_row_ = -1;
    cursor_column_ = -1;
}

Renderer::Shown Renderer::wanted(const Cell& cell) const {
    const std::uint8_t code = cell.code == 0 || cell.code == 255 ? ' ' : cell.code;
    if (!colours_) return {code, kTerminalColour, kTerminalColour};
    return {code, cell.foreground & 15, cell.background & 7};
}

bool Renderer::bold_for(int foreground) const {
    return bright_is_bold_ && foreground >= 8;
}

void Renderer::render(const Screen& screen, std::string& out) {
    if (too_small()) {
        show_notice(out);
        return;
    }
    if (!cursor_hidden_) {
        out += caps_.civis;
        cursor_hidden_ = true;
    }
    Frame frame;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            frame[at(row, column)] = wanted(screen.cell(row + 1, column + 1));
        }
    }
    if (!known_) {
        start_from_clear(frame, out);
    } else {
        scroll_if_shifted(frame, out);
    }
    draw_changes(frame, out);
}

void Renderer::finish(const Screen& screen, std::string& out) {
    out += caps_.sgr0;
    pen_foreground_ = pen_background_ = kTerminalColour;
    const Cursor cursor = screen.cursor();
    const int row = std::clamp(cursor.row - 1, 0, std::max(rows_ - 1, 0));
    const int column = std::clamp(cursor.column - 1, 0, std::min(kColumns, columns_) - 1);
    out += TerminalCaps::expand(caps_.cup, row, column);
    cursor_row_ = row;
    cursor_column_ = column;
    out += caps_.cnorm;
    cursor_hidden_ = false;
}

void Renderer::place_for_plain_text(const Screen& screen, std::string& out) {
    if (too_small()) return;
    const Cursor cursor = screen.cursor();
    const bool full_row = cursor.column > kColumns;
    const int row = cursor.row - 1;
    const int column = std::min(cursor.column, kColumns) - 1;
    move_to(row, column, out);
    if (full_row) {
        // Writing the last cell again leaves the terminal about to wrap, as the full row is.
        draw_cell(row, column, wanted(screen.cell(cursor.row, kColumns)), out);
    }
    const Shown landing = full_row ? wanted(screen.cell(cursor.row + 1, 1))
                                   : wanted(screen.cell(cursor.row, cursor.column));
    set_pen(landing.foreground, landing.background, out);
    known_ = false;
}

void Renderer::finish_in_place(std::string& out) {
    out += caps_.sgr0;
    pen_foreground_ = pen_background_ = kTerminalColour;
    out += caps_.cnorm;
    cursor_hidden_ = false;
    known_ = false;
}

void Renderer::show_notice(std::string& out) {
    if (notice_shown_) return;
    out += caps_.sgr0;
    pen_foreground_ = pen_background_ = kTerminalColour;
    out += caps_.clear.empty() ? TerminalCaps::expand(caps_.cup, 0, 0) : caps_.clear;
    out += "Quorvane needs a terminal of 80 x 25; this one is " + std::to_string(columns_) + " x " +
           std::to_string(rows_) + ".";
    notice_shown_ = true;
    known_ = false;
    cursor_row_ = cursor_column_ = -1;
}

void Renderer::start_from_clear(const Frame& frame, std::string& out) {
    // With back-colour erase the clear paints the commonest background, so those blanks are done.
    std::array<int, 8> backgrounds{};
    for (const Shown& cell : frame) {
        if (cell.background >= 0) ++backgrounds[static_cast<std::size_t>(cell.background)];
    }
    const auto commonest = std::max_element(backgrounds.begin(), backgrounds.end());
    out += caps_.sgr0;  // whatever attributes the terminal was left with
    pen_foreground_ = pen_background_ = kTerminalColour;
    set_pen(kTerminalColour, static_cast<int>(commonest - backgrounds.begin()), out);
    if (caps_.clear.empty()) {
        shown_.fill(Shown{kUnknownCode, kUnknownPen, kUnknownPen});
        cursor_row_ = cursor_column_ = -1;
    } else {
        out += caps_.clear;
        shown_.fill(blank_in_pen());
        cursor_row_ = cursor_column_ = 0;
    }
    known_ = true;
    notice_shown_ = false;
}

Renderer::Shown Renderer::blank_in_pen() const {
    if (colours_ && caps_.bce) return {' ', pen_foreground_, pen_background_};
    return {' ', kTerminalColour, kTerminalColour};
}

void Renderer::scroll_if_shifted(const Frame& frame, std::string& out) {
    if (caps_.csr.empty() || caps_.ind.empty() || caps_.cup.empty()) return;
    const int fill_background = frame[at(kTextRows - 1, kColumns - 1)].background;
    const Shown fill =
        colours_ && caps_.bce ? Shown{' ', kTerminalColour, fill_background} : blank_in_pen();

    auto matching_cells = [&](int shift) {
        int matches = 0;
        for (int row = 0; row < kTextRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const Shown& before =
                    row + shift < kTextRows ? shown_[at(row + shift, column)] : fill;
                matches += looks_same(before, frame[at(row, column)]) ? 1 : 0;
            }
        }
        return matches;
    };
    const int unshifted = matching_cells(0);
    int best_shift = 0;
    int best = unshifted;
    for (int shift = 1; shift < kTextRows; ++shift) {
        const int matches = matching_cells(shift);
        if (matches > best) {
            best = matches;
            best_shift = shift;
        }
    }
    if (best_shift == 0 || best - unshifted < kCellsWorthAScroll) return;

    if (colours_ && caps_.bce) set_pen(kTerminalColour, fill_background, out);
    out += TerminalCaps::expand(caps_.csr, 0, kTextRows - 1);
    out += TerminalCaps::expand(caps_.cup, kTextRows - 1, 0);
    for (int line = 0; line < best_shift; ++line) out += caps_.ind;
    out += TerminalCaps::expand(caps_.csr, 0, rows_ - 1);
    cursor_row_ = cursor_column_ = -1;  // a scroll region moves the cursor home on some terminals

    std::copy(shown_.begin() + at(best_shift, 0), shown_.begin() + at(kTextRows, 0),
              shown_.begin());
    std::fill(shown_.begin() + at(kTextRows - best_shift, 0), shown_.begin() + at(kTextRows, 0),
              blank_in_pen());
}

void Renderer::draw_changes(const Frame& frame, std::string& out) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Shown& cell = frame[at(row, column)];
            if (looks_same(shown_[at(row, column)], cell)) continue;
            if (clear_to_end_of_row(frame, row, column, out)) break;
            move_to(row, column, out);
            draw_cell(row, column, cell, out);
        }
    }
}

bool Renderer::clear_to_end_of_row(const Frame& frame, int row, int column, std::string& out) {
    // On a wider terminal the erase would paint beyond the screen as well.
    if (caps_.el.empty() || columns_ != kColumns || (colours_ && !caps_.bce)) return false;
    const int background = frame[at(row, column)].background;
    int last_change = column;
    for (int c = column; c < kColumns; ++c) {
        const Shown& cell = frame[at(row, c)];
        if (cell.code != ' ' || cell.background != background) return false;
        if (!looks_same(shown_[at(row, c)], cell)) last_change = c;
    }
    if (last_change - column + 1 <= static_cast<int>(caps_.el.size())) return false;
    move_to(row, column, out);
    set_pen(kTerminalColour, background, out);
    out += caps_.el;
    std::fill(shown_.begin() + at(row, column), shown_.begin() + at(row, kColumns), blank_in_pen());
    return true;
}

void Renderer::move_to(int row, int column, std::string& out) {
    if (cursor_row_ == row && cursor_column_ == column) return;
    const std::string cup = TerminalCaps::expand(caps_.cup, row, column);
    if (cursor_row_ == row && cursor_column_ >= 0 && cursor_column_ < column) {
        // Writing the unchanged cells again is cheaper than a short jump, when the pen fits them.
        std::string same;
        bool cheaper = true;
        for (int c = cursor_column_; c < column && cheaper; ++c) {
            const Shown& cell = shown_[at(row, c)];
            const bool pen_fits =
                !colours_ || (cell.background == pen_background_ &&
                              (cell.code == ' ' || cell.foreground == pen_foreground_));
            if (cell.code == kUnknownCode || !pen_fits) cheaper = false;
            same += cp437_utf8(cell.code);
            if (same.size() >= cup.size()) cheaper = false;
        }
        if (cheaper) {
            out += same;
            for (int c = cursor_column_; c < column; ++c) {
                shown_[at(row, c)].foreground = pen_foreground_;
            }
            cursor_column_ = column;
            return;
        }
    }
    out += cup;
    cursor_row_ = row;
    cursor_column_ = column;
}

void Renderer::draw_cell(int row, int column, const Shown& cell, std::string& out) {
    set_pen(cell.code == ' ' ? kTerminalColour : cell.foreground, cell.background, out);
    out += cp437_utf8(cell.code);
    shown_[at(row, column)] = {cell.code, pen_foreground_, pen_background_};
    // After the last column the terminal waits to wrap; where the cursor is then differs.
    if (++cursor_column_ >= kColumns) cursor_row_ = cursor_column_ = -1;
}

void Renderer::set_pen(int foreground, int background, std::string& out) {
    if (!colours_) return;
    const bool unknown = pen_foreground_ == kUnknownPen || pen_background_ == kUnknownPen;
    const bool leave_bold = foreground >= 0 && bold_for(pen_foreground_) && !bold_for(foreground);
    if (unknown || leave_bold) {
        out += caps_.sgr0;
        pen_foreground_ = pen_background_ = kTerminalColour;
    }
    if (foreground >= 0 && foreground != pen_foreground_) {
        if (bold_for(foreground) && !bold_for(pen_foreground_)) out += caps_.bold;
        const int bright = foreground >= 8 && caps_.colors >= 16 ? 8 : 0;
        out += TerminalCaps::expand(caps_.setaf, kTerminalColourOfPc[foreground & 7] + bright);
        pen_foreground_ = foreground;
    }
    if (background >= 0 && background != pen_background_) {
        out += TerminalCaps::expand(caps_.setab, kTerminalColourOfPc[background & 7]);
        pen_background_ = background;
    }
}

}  // namespace quorvane
