// Keyed repeating timers and one-shots: their timing, replacing, cancelling, and owners.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/action/ActionStage.hpp"
#include "engine/time/Scheduler.hpp"

namespace engine::testing {
namespace {

class SchedulerTest : public ActionStage {
  protected:
    Scheduler& scheduler() { return engine.scheduler(); }
    // A tick that notes the frame it fired on.
    Scheduler::Tick noteFrame(std::vector<std::uint64_t>& frames) {
        // The vector is held by reference, so it must live at least as long as frames are stepped
        // with this timer set.
        return [this, &frames](double) { frames.push_back(frame()); };
    }
};

// The last entry of frames is also the number of frames the test steps, so the list must not be
// empty. An extra or early tick before that frame makes the lists differ.
struct PeriodCase {
    double interval;
    std::vector<std::uint64_t> frames;  // the first ticks: the first frame at or past k·interval
};

class TimerPeriods : public SchedulerTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(TimerPeriods, FirstTickAfterOneIntervalThenKeepThePeriod) {
    const PeriodCase& c = GetParam();
    Node& owner = addNode();
    std::vector<std::uint64_t> ticks;
    scheduler().every(owner, "collectDataKey", c.interval, noteFrame(ticks));
    stepFrames(static_cast<int>(c.frames.back()));
    EXPECT_EQ(ticks, c.frames);
}

// 0.31 s is 18.6 frames: ticks land on 19, 38 (37.2), 56 (55.8), 75 (74.4), 93; without the
// remainder carried they would drift to every 19th frame.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerPeriods,
                         ::testing::Values(PeriodCase{0.3, {18, 36, 54, 72, 90}},
                                           PeriodCase{0.31, {19, 38, 56, 75, 93}},
                                           PeriodCase{0, {1, 2, 3}}));

// 0.3 has no exact binary form, so an error added on each tick would grow over the run. 36000
// frames divided by 18 gives 2000 ticks, the last on the final frame; being one frame late would
// lose it.
TEST_F(SchedulerTest, ThePeriodStaysExactForTenMinutes) {
    Node& owner = addNode();
    std::vector<std::uint64_t> ticks;
    scheduler().every(owner, "collectDataKey", 0.3, noteFrame(ticks));
    stepFrames(10 * 60 * 60);
    ASSERT_EQ(ticks.size(), 2000u);
    EXPECT_EQ(ticks.back(), 36000u);
}

// The argument is the timer's interval, not the 1/60 s of the frame. 0.25 s is 15 frames, so
// exactly one tick falls in the run.
TEST_F(SchedulerTest, ATickIsToldItsInterval) {
    Node& owner = addNode();
    double told = 0;
    scheduler().every(owner, "k", 0.25, [&](double dt) { told = dt; });
    stepFrames(15);
    EXPECT_DOUBLE_EQ(told, 0.25);
}

// A timer is identified by owner and key together. The first timer would have ticked on frame 6,
// but it is replaced on frame 3, and its successor counts 6 frames from there. The timers that
// share only the key or only the owner keep their old rhythm.
TEST_F(SchedulerTest, ASameKeyReplacesOnlyThatOwnersTimer) {
    Node& owner = addNode();
    Node& other = addNode();
    std::vector<std::uint64_t> replaced, replacement, otherKey, otherOwner;
    scheduler().every(owner, "k", 0.1, noteFrame(replaced));
    scheduler().every(owner, "j", 0.1, noteFrame(otherKey));
    scheduler().every(other, "k", 0.1, noteFrame(otherOwner));
    stepFrames(3);
    scheduler().every(owner, "k", 0.1, noteFrame(replacement));
    stepFrames(9);
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(replacement, (std::vector<std::uint64_t>{9}));  // restarted at frame 3
    EXPECT_EQ(otherKey, (std::vector<std::uint64_t>{6, 12}));
    EXPECT_EQ(otherOwner, (std::vector<std::uint64_t>{6, 12}));
    EXPECT_TRUE(scheduler().scheduled(owner, "k"));
}

// Both timers are due on frame 12, and "self" was registered first, so it runs first and can still
// stop "later" in that same frame. Registered the other way round, "later" would already have
// ticked on 12.
TEST_F(SchedulerTest, ATickMayCancelItselfOrALaterTimer) {
    Node& owner = addNode();
    int selfTicks = 0;
    std::vector<std::uint64_t> later;
    scheduler().every(owner, "self", 0.1, [&](double) {
        if (++selfTicks == 2) {
            scheduler().cancel(owner, "self");
            scheduler().cancel(owner, "later");
        }
    });
    scheduler().every(owner, "later", 0.1, noteFrame(later));
    stepFrames(60);
    EXPECT_EQ(selfTicks, 2);
    EXPECT_EQ(later, (std::vector<std::uint64_t>{6}));  // cancelled before its tick on 12
    EXPECT_FALSE(scheduler().scheduled(owner, "self"));
    EXPECT_FALSE(scheduler().scheduled(owner, "later"));
}

// The callback being replaced is the one still running, so the scheduler has to cope with its
// entry changing under it. The new interval is 30 frames: set on 6, it ticks on 36 and 66, and the
// old 6-frame rhythm is gone.
TEST_F(SchedulerTest, ATickMayReplaceItself) {
    Node& owner = addNode();
    std::vector<std::uint64_t> fast, slow;
    scheduler().every(owner, "k", 0.1, [&](double) {
        fast.push_back(frame());
        scheduler().every(owner, "k", 0.5, noteFrame(slow));
    });
    stepFrames(70);
    EXPECT_EQ(fast, (std::vector<std::uint64_t>{6}));
    EXPECT_EQ(slow, (std::vector<std::uint64_t>{36, 66}));  // counted from frame 7 on
}

// The inner one-shot is set during frame 6 and fires on 12. If the frame that set it also counted
// towards its delay, it would fire on 11.
TEST_F(SchedulerTest, ATimerSetInATickStartsWithTheNextFrame) {
    Node& owner = addNode();
    std::vector<std::uint64_t> fired;
    scheduler().once(owner, 0.1,
                     [&] { scheduler().once(owner, 0.1, [&] { fired.push_back(frame()); }); });
    stepFrames(20);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{12}));
}

// 0.4 s is 24 frames. The run goes on to frame 100 so that a repeat on 48, 72 or 96 would show.
TEST_F(SchedulerTest, AOneShotFiresOnceAfterItsDelay) {
    Node& owner = addNode();
    std::vector<std::uint64_t> fired;
    scheduler().once(owner, 0.4, [&] { fired.push_back(frame()); });
    stepFrames(100);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{24}));
}

// The owner ticks on frame 6 and is then taken out of the tree, so neither its later ticks nor its
// one-shot due on frame 30 may run. The keeper uses the same key and goes on through frame 66,
// which makes 11 ticks.
TEST_F(SchedulerTest, ReleasingTheOwnerEndsItsTimers) {
    Node& owner = addNode();
    Node& keeper = addNode();
    int ownerTicks = 0;
    int keeperTicks = 0;
    scheduler().every(owner, "collectDataKey", 0.1, [&](double) { ++ownerTicks; });
    scheduler().once(owner, 0.5, [&] { ++ownerTicks; });
    scheduler().every(keeper, "collectDataKey", 0.1, [&](double) { ++keeperTicks; });
    stepFrames(6);
    owner.removeFromParent();
    stepFrames(60);
    EXPECT_EQ(ownerTicks, 1);
    EXPECT_EQ(keeperTicks, 11);
    EXPECT_TRUE(scheduler().scheduled(keeper, "collectDataKey"));
}

// The owner goes away while the scheduler is in the middle of frame 6, with a second timer of that
// owner still due. That one must be skipped in the same frame, not just from the next one on.
TEST_F(SchedulerTest, AnOwnerReleasedFromItsOwnTickEndsItsTimers) {
    Node& owner = addNode();
    int ticks = 0;
    scheduler().every(owner, "k", 0.1, [&](double) {
        ++ticks;
        owner.removeFromParent();
    });
    scheduler().once(owner, 0.1, [&] { ++ticks; });  // due in the same frame, after the first
    stepFrames(30);
    EXPECT_EQ(ticks, 1);
}

// Left alone, these timers would tick 10, 5 and 1 times in 60 frames, so a count of 0 shows that
// keyed timers and the one-shot are both gone.
TEST_F(SchedulerTest, CancelAllEndsEveryTimerOfTheOwner) {
    Node& owner = addNode();
    int ticks = 0;
    scheduler().every(owner, "a", 0.1, [&](double) { ++ticks; });
    scheduler().every(owner, "b", 0.2, [&](double) { ++ticks; });
    scheduler().once(owner, 0.3, [&] { ++ticks; });
    scheduler().cancelAll(owner);
    stepFrames(60);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(scheduler().scheduled(owner, "a"));
}

// ---- mistakes of the caller ----

TEST_F(SchedulerTest, AnEmptyKeyIsReportedAndLeavesTheOneShotsAlone) {
    Node& owner = addNode();
    owner.setName("hub");
    std::vector<std::uint64_t> once;
    int keyed = 0;
    scheduler().once(owner, 0.2, [&] { once.push_back(frame()); });
    scheduler().every(owner, "", 0.1, [&](double) { ++keyed; });
    EXPECT_TRUE(scheduler().scheduled(owner, ""));
    stepFrames(6);
    // One-shots are set without a key, so cancelling by this key must not catch them: the one set
    // for frame 12 still fires.
    scheduler().cancel(owner, "");
    EXPECT_FALSE(scheduler().scheduled(owner, ""));
    stepFrames(30);

    EXPECT_EQ(once, (std::vector<std::uint64_t>{12}));
    EXPECT_EQ(keyed, 1);
    // Only the call to every is reported; asking about the key and cancelling it add no further
    // line.
    ASSERT_EQ(stage.platform().errors.size(), 1u);
    EXPECT_THAT(stage.platform().errors[0], ::testing::HasSubstr("\"hub\""));
    EXPECT_THAT(stage.platform().errors[0], ::testing::HasSubstr("key is empty"));
}

// The name becomes the end of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
struct BadTimeCase {
    const char* name;
    double seconds;
    bool repeating;
    std::vector<std::uint64_t> frames;  // taken as 0: every frame, or once on the next frame
};

class BadTimerTime : public SchedulerTest, public ::testing::WithParamInterface<BadTimeCase> {};

TEST_P(BadTimerTime, IsReportedAndTakenAsNoTime) {
    const BadTimeCase c = GetParam();
    Node& owner = addNode();
    std::vector<std::uint64_t> fired;
    if (c.repeating) {
        scheduler().every(owner, "k", c.seconds, noteFrame(fired));
    } else {
        scheduler().once(owner, c.seconds, [&] { fired.push_back(frame()); });
    }
    stepFrames(3);
    EXPECT_EQ(fired, c.frames);
    // One line even when the timer ticks three times: the bad time is reported per timer, not per
    // tick.
    ASSERT_EQ(stage.platform().errors.size(), 1u);
    EXPECT_THAT(stage.platform().errors[0], ::testing::HasSubstr("negative or undefined"));
}

// NaN compares false with everything, so a check for "less than 0" alone would let it through;
// hence its own cases.
INSTANTIATE_TEST_SUITE_P(Times, BadTimerTime,
                         ::testing::Values(BadTimeCase{"negativeInterval", -0.3, true, {1, 2, 3}},
                                           BadTimeCase{
                                               "nanInterval", std::nan(""), true, {1, 2, 3}},
                                           BadTimeCase{"negativeDelay", -1, false, {1}},
                                           BadTimeCase{"nanDelay", std::nan(""), false, {1}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace engine::testing
