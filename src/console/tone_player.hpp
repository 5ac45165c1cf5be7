#pragma once
// The tone player as the console sees it; a thread on a monotonic clock in the game, a virtual
// clock in tests.
#include "console/tone_queue.hpp"

namespace quorvane {

class TonePlayer {
  public:
    virtual ~TonePlayer() = default;
    // Appends a tone and starts the player when idle; never waits.
    virtual void play(Tone tone) = 0;
    // Cuts the sounding tone off and empties the queue.
    virtual void stop() = 0;
    // True when a tone may be appended (Q <= 1 and R <= 1); otherwise waits until the player's
    // state changes (about one player tick at most) and returns false, so that the caller
    // can make its check for a break on every pass.
    virtual bool wait_for_room() = 0;
    // Blocks until no tone sounds (for the bell).
    virtual void wait_until_silent() = 0;
    // Stops the player for good (end of the program).
    virtual void shut_down() = 0;
};

// Where started tones are heard: the player tells it at the tick a tone starts or the sound
// stops. The player calls it with its own lock held, so every call must return at once and
// must not call back into the player.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    // A tone appended to the queue, as soon as it is; starts_sequence when the player was idle.
    // A sink that plays ahead of the player's ticks lays the sequence out from these.
    virtual void tone_queued(Tone /*tone*/, bool /*starts_sequence*/) {}
    // The first tone after silence opens a sequence; each later one follows the tone before it
    // without a gap.
    virtual void tone_started(Tone tone) = 0;
    // The queue ran dry: the last tone is heard to its end, then silence.
    virtual void sequence_ended() = 0;
    // Cut off: silence at once.
    virtual void silenced() = 0;
};

}  // namespace quorvane
