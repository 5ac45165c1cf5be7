#pragma once
// The screen model in-process: items per second through its output operations.
#include <vector>

#include "figures.hpp"

namespace quorvane::bench {

std::vector<Figure> measure_screen_model(int repetitions);

}  // namespace quorvane::bench
