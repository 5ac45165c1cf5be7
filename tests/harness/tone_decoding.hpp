#pragma once
// Reads the tones back out of the samples the program played: square waves that start on
// their positive half and follow each other without a gap, between stretches of silence.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvane::test_support {

struct SampleStretch {
    std::size_t begin;
    std::size_t end;
};

// The stretches of sound, in order; every sample of a tone is non-zero.
std::vector<SampleStretch> sound_stretches(std::span<const std::int16_t> samples);

// The length in samples of each tone of the stretch, given the frequencies they must have, in
// order; none when the samples are not those tones.
std::optional<std::vector<std::int64_t>> tone_lengths(std::span<const std::int16_t> stretch,
                                                      const std::vector<int>& frequencies,
                                                      int sample_rate);

}  // namespace quorvane::test_support
