#pragma once
// The tones of a whole game as SDL's disk audio driver receives them: the error of every
// tone's length against its exact length, and the samples lost or added in each sequence.
#include <string>
#include <vector>

#include "figures.hpp"

namespace quorvane::bench {

std::vector<Figure> measure_tones(const std::string& binary, int runs);

}  // namespace quorvane::bench
