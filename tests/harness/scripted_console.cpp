#include "scripted_console.hpp"

namespace quorvane::test_support {

namespace {
// About a second.
const std::uint64_t kTicksBetweenKeys =
    static_cast<std::uint64_t>(std::chrono::round<PlayerTicks>(std::chrono::seconds(1)).count());
}  // namespace

void VirtualTonePlayer::play(Tone tone) {
    queue_.push(tone);
}

void VirtualTonePlayer::stop() {
    const bool was_running = queue_.running();
    queue_.stop();
    if (was_running) events_.push_back({now_, {ToneChange::silenced, {}}});
}

bool VirtualTonePlayer::wait_for_room() {
    if (queue_.has_room()) return true;
    advance(1);
    return false;
}

void VirtualTonePlayer::wait_until_silent() {
    while (queue_.running()) advance(1);
}

void VirtualTonePlayer::advance(std::uint64_t ticks) {
    for (std::uint64_t i = 0; i < ticks; ++i) {
        ++now_;
        if (!queue_.running()) continue;
        const ToneChange change = queue_.tick();
        if (change.kind != ToneChange::none) events_.push_back({now_, change});
    }
}

std::vector<Tone> VirtualTonePlayer::started() const {
    std::vector<Tone> tones;
    for (const Event& event : events_) {
        if (event.change.kind == ToneChange::started) tones.push_back(event.change.tone);
    }
    return tones;
}

void ScriptedFrontend::type_ahead(std::initializer_list<Text> keys) {
    for (const Text& key : keys) ready_.push_back(key);
}

void ScriptedFrontend::then(std::initializer_list<Text> keys) {
    for (const Text& key : keys) script_.push_back({false, key});
}

void ScriptedFrontend::then_break() {
    script_.push_back({true, {}});
}

void ScriptedFrontend::redirect_input(Text bytes) {
    redirected_ = std::move(bytes);
    redirected_next_ = 0;
}

void ScriptedFrontend::present(const Screen& screen) {
    presented_.push_back(screen);
}

void ScriptedFrontend::collect_keys(std::deque<Text>& type_ahead) {
    // Redirected input is all there at once, every byte one key.
    while (redirected_ && redirected_next_ < redirected_->size()) {
        type_ahead.push_back(Text(1, (*redirected_)[redirected_next_++]));
    }
    while (!ready_.empty()) {
        type_ahead.push_back(std::move(ready_.front()));
        ready_.pop_front();
    }
}

void ScriptedFrontend::wait_for_input() {
    ++waits_;
    if (script_.empty()) throw ScriptEnded{};
    tones_.advance(kTicksBetweenKeys);
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.is_break) {
        break_pending_ = true;
    } else {
        ready_.push_back(std::move(step.key));
    }
}

void ScriptedFrontend::pause(std::chrono::milliseconds delay) {
    paused_ms_ += static_cast<std::uint64_t>(delay.count());
    tones_.advance(
        static_cast<std::uint64_t>(std::chrono::duration_cast<PlayerTicks>(delay).count()));
}

void ScriptedFrontend::discard_type_ahead() {
    keys_discarded_ += static_cast<int>(ready_.size());
    ready_.clear();
}

// The prompt's key is the next key of the script; a break pressed there does nothing.
void ScriptedFrontend::wait_for_one_key() {
    while (!script_.empty() && script_.front().is_break) script_.pop_front();
    if (script_.empty()) throw ScriptEnded{};
    script_.pop_front();
    ++prompt_keys_;
}

bool ScriptedFrontend::take_break() {
    if (on_break_check) on_break_check();
    const bool pending = break_pending_;
    break_pending_ = false;
    return pending;
}

void mark_written_cells(ScriptedConsole& console) {
    console.frontend.on_break_check = [&console] {
        if (console.console.screen().cursor() != Cursor{}) set_colors(7, 1);
    };
}

}  // namespace quorvane::test_support
