#include "tone_decoding.hpp"

#include <algorithm>

namespace quorvane::test_support {

namespace {

// The half of its period that sample i of a square wave of the frequency is in.
bool positive_half(int frequency, std::int64_t i, int sample_rate) {
    return (2 * static_cast<std::int64_t>(frequency) * i / sample_rate) % 2 == 0;
}

// How many samples from begin on follow the wave of the frequency, started at begin.
std::size_t matching_length(std::span<const std::int16_t> samples, std::size_t begin,
                            std::size_t limit, int frequency, int sample_rate) {
    std::size_t i = begin;
    while (i < limit &&
           (samples[i] > 0) ==
               positive_half(frequency, static_cast<std::int64_t>(i - begin), sample_rate)) {
        ++i;
    }
    return i - begin;
}

}  // namespace

std::vector<SampleStretch> sound_stretches(std::span<const std::int16_t> samples) {
    std::vector<SampleStretch> stretches;
    std::size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < samples.size() && samples[i] != 0) ++i;
        stretches.push_back({begin, i});
    }
    return stretches;
}

std::optional<std::vector<std::int64_t>> tone_lengths(std::span<const std::int16_t> stretch,
                                                      const std::vector<int>& frequencies,
                                                      int sample_rate) {
    if (frequencies.empty()) return std::nullopt;
    std::vector<std::size_t> starts{0};
    for (std::size_t tone = 0; tone + 1 < frequencies.size(); ++tone) {
        const std::size_t begin = starts.back();
        const std::size_t follows =
            matching_length(stretch, begin, stretch.size(), frequencies[tone], sample_rate);
        // The next tone starts where this one could still go on and the next one's wave fits
        // for three of its half periods (or to the end): a single place, given where its first
        // change of sign falls.
        const int next = frequencies[tone + 1];
        const std::size_t check = static_cast<std::size_t>(3 * sample_rate / (2 * next));
        std::optional<std::size_t> found;
        for (std::size_t start = begin + 1; start <= begin + follows; ++start) {
            const std::size_t limit = std::min(stretch.size(), start + check);
            if (matching_length(stretch, start, limit, next, sample_rate) != limit - start) {
                continue;
            }
            if (found) return std::nullopt;  // no single place
            found = start;
        }
        if (!found) return std::nullopt;
        starts.push_back(*found);
    }
    const std::size_t last = starts.back();
    if (matching_length(stretch, last, stretch.size(), frequencies.back(), sample_rate) !=
        stretch.size() - last) {
        return std::nullopt;
    }
    std::vector<std::int64_t> lengths;
    for (std::size_t tone = 0; tone < starts.size(); ++tone) {
        const std::size_t end = tone + 1 < starts.size() ? starts[tone + 1] : stretch.size();
        lengths.push_back(static_cast<std::int64_t>(end - starts[tone]));
    }
    return lengths;
}

}  // namespace quorvane::test_support
