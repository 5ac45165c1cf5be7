#pragma once
// The two pages on the larger sibling edition, with its order form.

namespace quorvane {

void sibling_screen();

}  // namespace quorvane
