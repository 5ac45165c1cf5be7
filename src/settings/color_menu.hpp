#pragma once
// The choice of five colour schemes, in force from the next cell written.

namespace quorvane {

void color_menu();

}  // namespace quorvane
