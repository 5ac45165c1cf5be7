#include "core/places.hpp"

namespace quorvane {

namespace {

int current_line = 0;

}  // namespace

void set_numbered_line(NumberedLine line) {
    current_line = line.number;
}

int numbered_line() {
    return current_line;
}

}  // namespace quorvane
