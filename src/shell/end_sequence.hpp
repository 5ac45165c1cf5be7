#pragma once
// The one way out of the program, for Q, the end of redirected input and the stops.
#include "shell/stop.hpp"

namespace quorvane {

// Silences the tones, gives the console back and returns the exit status.
int run_end_sequence(const ProgramEnd& end);

}  // namespace quorvane
