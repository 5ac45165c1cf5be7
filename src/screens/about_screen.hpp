#pragma once
// What the program is, who made it and its terms.

namespace quorvane {

void about_screen();

}  // namespace quorvane
