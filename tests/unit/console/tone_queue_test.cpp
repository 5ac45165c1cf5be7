#include "console/tone_queue.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorvane {
namespace {

struct Heard {
    std::int64_t tick;
    ToneChange::Kind kind;
    std::int16_t frequency;
    bool operator==(const Heard&) const = default;
};

// The queue on a virtual clock, driven the way play_tone drives it: a call waits, tick by
// tick, while there is no room.
class VirtualPlayer {
  public:
    // Returns the tick at which the call came back.
    std::int64_t play(std::int16_t frequency, std::uint16_t ticks) {
        while (!queue.has_room()) advance();
        queue.push(Tone{frequency, ticks});
        return now;
    }
    void advance() {
        ++now;
        const ToneChange change = queue.tick();
        if (change.kind != ToneChange::none)
            heard.push_back({now, change.kind, change.tone.frequency});
    }
    void run_until_idle() {
        while (queue.running()) advance();
    }

    ToneQueue queue;
    std::int64_t now = 0;
    std::vector<Heard> heard;
};

constexpr auto started = ToneChange::started;
constexpr auto silenced = ToneChange::silenced;

TEST(ToneQueue, TwoTonesFollowEachOtherWithoutAGap) {
    VirtualPlayer player;
    EXPECT_EQ(player.play(200, 33), 0);
    EXPECT_EQ(player.play(400, 33), 0);  // returns before its own tone has started
    player.run_until_idle();
    const std::vector<Heard> expected = {{1, started, 200}, {34, started, 400}, {67, silenced, 0}};
    EXPECT_EQ(player.heard, expected);
    EXPECT_NEAR(66 * kPlayerTickSeconds, 0.1133, 0.0001);
}

TEST(ToneQueue, SixCallsInARowPlayBackToBackAndReturnTwoTonesEarly) {
    VirtualPlayer player;
    std::vector<std::int64_t> returned;
    for (int call = 0; call < 6; ++call) returned.push_back(player.play(300, 33));
    player.run_until_idle();

    // Two tones may wait; each later call comes back when the tone sounding is in its last tick.
    EXPECT_EQ(returned, (std::vector<std::int64_t>{0, 0, 33, 66, 99, 132}));
    ASSERT_EQ(player.heard.size(), 7u);
    for (int tone = 0; tone < 6; ++tone) {
        EXPECT_EQ(player.heard[tone], (Heard{1 + 33 * tone, started, 300}));
    }
    const Heard end = player.heard.back();
    EXPECT_EQ(end, (Heard{199, silenced, 0}));
    EXPECT_EQ(end.tick - 1, 198);  // ticks sounded
    EXPECT_EQ(end.tick - returned.back(), 67);
}

TEST(ToneQueue, ATonePlaysForExactlyItsLength) {
    for (const std::uint16_t length : {1, 2, 33, 65535}) {
        VirtualPlayer player;
        player.play(50, length);
        player.run_until_idle();
        const std::vector<Heard> expected = {{1, started, 50}, {1 + length, silenced, 0}};
        EXPECT_EQ(player.heard, expected) << "length " << length;
    }
}

TEST(ToneQueue, RoomOnlyWhenAtMostOneWaitsAndTheSoundingToneIsInItsLastTick) {
    ToneQueue queue;
    EXPECT_TRUE(queue.has_room());
    EXPECT_TRUE(queue.push({200, 3}));
    EXPECT_TRUE(queue.has_room());  // Q = 1, not yet started
    EXPECT_FALSE(queue.push({400, 3}));
    EXPECT_FALSE(queue.has_room());  // Q = 2

    queue.tick();  // the first starts: Q = 1, R = 3
    EXPECT_EQ(queue.queued(), 1u);
    EXPECT_EQ(queue.remaining(), 3u);
    EXPECT_FALSE(queue.has_room());
    queue.tick();  // R = 2
    EXPECT_FALSE(queue.has_room());
    queue.tick();  // R = 1
    EXPECT_TRUE(queue.has_room());
}

TEST(ToneQueue, StopCutsOffEmptiesAndIdles) {
    ToneQueue queue;
    queue.push({200, 33});
    queue.push({400, 33});
    queue.tick();
    queue.tick();
    queue.stop();
    EXPECT_FALSE(queue.running());
    EXPECT_EQ(queue.queued(), 0u);
    EXPECT_EQ(queue.remaining(), 0u);
    EXPECT_TRUE(queue.has_room());
    EXPECT_EQ(queue.tick().kind, ToneChange::none);

    // A new tone restarts the player and starts on its first tick.
    EXPECT_TRUE(queue.push({300, 2}));
    const ToneChange first = queue.tick();
    EXPECT_EQ(first.kind, ToneChange::started);
    EXPECT_EQ(first.tone, (Tone{300, 2}));
}

TEST(ToneQueue, AnIdleQueueIgnoresTicks) {
    ToneQueue queue;
    EXPECT_EQ(queue.tick().kind, ToneChange::none);
    EXPECT_FALSE(queue.running());
    EXPECT_TRUE(queue.push({200, 1}));
}

TEST(ToneLength, FromClockTicks) {
    struct Case {
        float clock_ticks;
        std::uint16_t length;
    };
    const Case cases[] = {
        {0, 0},           {0.02f, 0},              // n = 0.44 -> 0
        {0.0625f, 1},                              // n = 1.375 -> 1
        {0.5f, 16},                                // n = 11 -> 11 + 5
        {1, 33},          {2, 66},    {0.25f, 9},  // n = 5.5 -> 6
        {0.75f, 24},                               // n = 16.5 -> 16
        {1.25f, 42},                               // n = 27.5 -> 28
        {1.75f, 57},                               // n = 38.5 -> 38
        {1985.5f, 65521},                          // n = 43681
        {1986, 65535},                             // n = 43692: the length is limited
        {3000, 65535},                             // n = 66000: n is limited too
        {65535, 65535},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tone_length(c.clock_ticks), c.length) << "clock ticks " << c.clock_ticks;
    }
}

}  // namespace
}  // namespace quorvane
