#include "console/tone_queue.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

constexpr std::uint32_t kLongestTone = 65535;

}  // namespace

std::uint16_t tone_length(float clock_ticks) {
    // The product of a float and 22 is exact in double, so only the rounding rounds; the
    // default rounding mode sends a half to the even neighbour.
    const double rounded = std::nearbyint(22.0 * static_cast<double>(clock_ticks));
    if (!(rounded > 0)) return 0;
    const auto n = static_cast<std::uint32_t>(std::min(rounded, double{kLongestTone}));
    return static_cast<std::uint16_t>(std::min(n + n / 2, kLongestTone));
}

bool ToneQueue::push(Tone tone) {
    queue_.push_back(tone);
    if (running_) return false;
    running_ = true;
    return true;
}

ToneChange ToneQueue::tick() {
    if (!running_) return {};
    if (remaining_ > 0) {
        --remaining_;
        if (remaining_ > 0) return {};
    }
    if (queue_.empty()) {
        running_ = false;
        return {ToneChange::silenced, {}};
    }
    const Tone next = queue_.front();
    queue_.pop_front();
    remaining_ = next.ticks;
    return {ToneChange::started, next};
}

void ToneQueue::stop() {
    queue_.clear();
    remaining_ = 0;
    running_ = false;
}

}  // namespace quorvane
