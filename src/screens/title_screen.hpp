#pragma once
// The banner shown once at start-up.

namespace quorvane {

void title_screen();

}  // namespace quorvane
