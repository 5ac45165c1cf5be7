#pragma once
// Every end of the program is one exception unwinding to one end sequence in main.
#include "core/places.hpp"

namespace quorvane {

// Thrown by the stops; only main catches it.
struct ProgramEnd {
    enum Kind { normal, breaking, fatal } kind = normal;
    int error = 0;
    Place place;
};

[[noreturn]] void normal_end();
[[noreturn]] void break_stop();
[[noreturn]] void fatal_stop(int error, Place place);

}  // namespace quorvane
