#pragma once
// The boxed menus: a border, an empty row, the title, a separator, the entries, a border.
// Sides stand at the left column and at left + span; borders are span + 1 wide.
#include <cstdint>
#include <span>

#include "console/text.hpp"

namespace quorvane {

struct MenuBox {
    std::int16_t left;
    std::int16_t span;
    TextView title;                     // begins with the left side's "*"
    std::span<const TextView> entries;  // each begins with the left side's "*"
};

// Draws the box's rows from the cursor on, each ended by a line end; a break is checked
// before every row.
void draw_menu_box(const MenuBox& box);

// A whole menu screen above its prompt: a cleared screen, three empty rows, the box and two
// empty rows; a break is checked before every step and row.
void draw_menu_screen(const MenuBox& box);

}  // namespace quorvane
