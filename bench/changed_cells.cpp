#include "changed_cells.hpp"

#include <string>

namespace quorvane::bench {

namespace {

using test_support::TerminalCell;

// ESC [ p1 ; p2 ... m for the attributes that differ. A colour takes two digits (30-37 or
// 90-97, 40-47, 39 or 49 for the terminal's own), bold one (1) and not bold two (22).
constexpr std::size_t kColourDigits = 2;

std::size_t attribute_change_bytes(const TerminalCell& pen, const TerminalCell& cell) {
    std::size_t parameters = 0;
    std::size_t digits = 0;
    if (cell.foreground != pen.foreground) {
        ++parameters;
        digits += kColourDigits;
    }
    if (cell.background != pen.background) {
        ++parameters;
        digits += kColourDigits;
    }
    if (cell.bold != pen.bold) {
        ++parameters;
        digits += cell.bold ? 1 : 2;
    }
    if (parameters == 0) return 0;
    return 3 + digits + (parameters - 1);
}

bool same_look(const TerminalCell& a, const TerminalCell& b) {
    return a.text == b.text && a.foreground == b.foreground && a.background == b.background &&
           a.bold == b.bold;
}

}  // namespace

TerminalPicture picture_of(const test_support::VtermScreen& screen) {
    TerminalPicture picture;
    for (int row = 1; row <= screen.rows(); ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            picture.push_back(screen.cell(row, column));
        }
    }
    return picture;
}

std::size_t changed_cell_bytes(const TerminalPicture& before, const TerminalPicture& after) {
    std::size_t bytes = 0;
    const TerminalCell* pen = nullptr;  // the first change may find the right colours set
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        if (same_look(before[i], after[i])) continue;
        bytes += after[i].text.empty() ? 1 : after[i].text.size();
        if (pen != nullptr) bytes += attribute_change_bytes(*pen, after[i]);
        pen = &after[i];
    }
    return bytes;
}

}  // namespace quorvane::bench
