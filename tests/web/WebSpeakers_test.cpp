/*
 * Checks how 16-bit stereo blocks written by the engine come back as floats at a browser's rate.
 * Each test writes blocks whose samples spell out their frame numbers, so a pulled value shows
 * which frame was taken. Pulls use up the queue, so the order of calls matters.
 */
#include "WebSpeakers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A block of `frames` stereo frames: left is the frame's number, right its negative.
std::vector<std::int16_t> counting(int frames, int from = 0) {
    std::vector<std::int16_t> block;
    for (int i = from; i < from + frames; ++i) {
        block.push_back(static_cast<std::int16_t>(i));
        block.push_back(static_cast<std::int16_t>(-i));
    }
    return block;
}

float sample(int value) {
    // Dividing a 16-bit value by a power of two is exact in a float, so the tests can compare with
    // EXPECT_EQ.
    return static_cast<float>(value) / 32768.0F;
}

TEST(WebSpeakers, PlaysTheBlocksInOrderAtTheEnginesRateThenSilence) {
    orvelle::WebSpeakers speakers;
    speakers.write(counting(3));
    speakers.write(counting(2, 3));
    const float* pulled = speakers.pull(7, engine::kSoundRate);
    ASSERT_NE(pulled, nullptr);
    // Seven frames are asked for and five are queued, so the last four floats are silence.
    const std::vector<float> got(pulled, pulled + 14);
    const std::vector<float> want{sample(0),  sample(0), sample(1),  sample(-1), sample(2),
                                  sample(-2), sample(3), sample(-3), sample(4),  sample(-4),
                                  0,          0,         0,          0};
    EXPECT_EQ(got, want);
    EXPECT_EQ(speakers.queuedFrames(), 0u);
}

TEST(WebSpeakers, ABrowserAtAnotherRateTakesTheNearestEarlierFrameAndKeepsItsPlace) {
    orvelle::WebSpeakers speakers;
    speakers.write(counting(800));
    // Each frame pulled at half rate spans two queued ones: three pulled frames use up six of the
    // 800.
    const float* half = speakers.pull(3, engine::kSoundRate / 2);
    EXPECT_EQ(half[0], sample(0));
    EXPECT_EQ(half[2], sample(2));
    EXPECT_EQ(half[4], sample(4));
    EXPECT_EQ(speakers.queuedFrames(), 794u);
    // 100 frames at 16 kHz are 300 of the engine's.
    EXPECT_EQ(speakers.pull(100, 16000)[2 * 99], sample(6 + 3 * 99));
    EXPECT_EQ(speakers.queuedFrames(), 494u);
    EXPECT_EQ(speakers.pull(1, engine::kSoundRate)[0], sample(306));
}

TEST(WebSpeakers, PullsOfOneFrameKeepTheFractionOfAFrameBetweenThem) {
    orvelle::WebSpeakers speakers;
    speakers.write(counting(20));
    // At 32 kHz a frame is one and a half of the engine's.
    std::vector<float> got;
    for (int i = 0; i < 5; ++i) {
        got.push_back(speakers.pull(1, 32000)[0]);
    }
    // The read positions are 0, 1.5, 3, 4.5 and 6, rounded down; dropping the half between pulls
    // would give 0, 1, 2, 3, 4.
    EXPECT_EQ(got, (std::vector<float>{sample(0), sample(1), sample(3), sample(4), sample(6)}));
}

TEST(WebSpeakers, DropsBlocksWhileAFifthOfASecondWaits) {
    orvelle::WebSpeakers speakers;
    for (int frame = 0; frame < 100; ++frame) {
        speakers.write(counting(800));
    }
    EXPECT_GE(speakers.queuedFrames(), engine::kSoundRate / 5u);
    // The upper bound leaves room for one whole block that arrives just under the limit.
    EXPECT_LE(speakers.queuedFrames(), engine::kSoundRate / 5u + 800u);
}

TEST(WebSpeakers, RefusesCountsAndRatesOutOfReason) {
    orvelle::WebSpeakers speakers;
    speakers.write(counting(10));
    EXPECT_EQ(speakers.pull(0, engine::kSoundRate), nullptr);
    EXPECT_EQ(speakers.pull(100000, engine::kSoundRate), nullptr);
    EXPECT_EQ(speakers.pull(10, 0), nullptr);
    EXPECT_EQ(speakers.pull(10, -44100), nullptr);
    // A refused pull must use up no frames.
    EXPECT_EQ(speakers.queuedFrames(), 10u);
}

}  // namespace
