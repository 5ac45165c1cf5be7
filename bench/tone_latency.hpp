#pragma once
// How soon a verdict's tones follow the verdict on the screen, with the game's own audio and
// tone player on SDL's disk driver: from the frame being written to a terminal to the first
// sample of the tones being handed to the device, with the device open and with it closed for
// idleness (then beside the time its opening took).
#include <vector>

#include "figures.hpp"

namespace quorvane::bench {

std::vector<Figure> measure_tone_latency(int runs_open, int runs_closed);

}  // namespace quorvane::bench
