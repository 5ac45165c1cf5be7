#pragma once
// What the renderer needs to know of a terminal, read from its terminal description.
#include <string>

namespace quorvane {

struct TerminalCaps {
    // Terminfo strings without their padding ($<n>); empty when the terminal lacks one.
    std::string cup;    // cursor_address, parameters row and column from 0
    std::string sgr0;   // exit_attribute_mode
    std::string setaf;  // set_a_foreground
    std::string setab;  // set_a_background
    std::string bold;   // enter_bold_mode
    std::string civis;  // cursor_invisible
    std::string cnorm;  // cursor_normal
    std::string clear;  // clear_screen
    std::string csr;    // change_scroll_region
    std::string ind;    // scroll_forward
    std::string el;     // clr_eol
    std::string bel;    // bell
    int colors = 0;     // max_colors; below 8 means no colours
    bool bce = false;   // back_color_erase: clears fill with the current background

    // From the terminal description that setupterm has loaded.
    static TerminalCaps from_terminfo();
    // Expands a parameterised string (tiparm) with one or two parameters, padding removed.
    static std::string expand(const std::string& cap, int p1, int p2 = 0);
};

}  // namespace quorvane
