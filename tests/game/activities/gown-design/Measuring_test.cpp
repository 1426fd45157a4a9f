// Measuring the bride: the curtains opening on measurement 1, the tape picked up, carried,
// let go short of its zone, meeting its zone, and the timed show of each reading.
#include <string>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/activities/gown-design/GownFixture.hpp"

namespace gametest {
namespace {

// Where the tape lies when nobody carries it, in layer coordinates. It comes back here after being
// let go and also after meeting a zone.
const engine::Vec2 kTapeRest{879.58, 74.85};
// The stage frame held while the tape is carried to zone k.
const int kCarryFrames[] = {20, 130, 240, 350, 460};
// Played when the tape is picked up. The tests use it as the sign that a measurement is open,
// because a touch on the grab area is silent otherwise.
const char* const kSelection = "sounds/selection.mp3";

using GownMeasuring = GownTest;

// Positions pass through world coordinates and back, so they are compared with a small tolerance
// instead of exactly.
void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST_F(GownMeasuring, ASecondAfterTheEntranceTheCurtainsMoveAndMeasurement1Opens) {
    // One frame short of the second. The next wait of two frames ends one frame past it, so the
    // opening is pinned between the two.
    device.advance(1.0 - kFrame);
    EXPECT_FALSE(stage().playing()) << "nothing plays on the stage yet";
    EXPECT_FALSE(timelineOf("curtains").playing());
    const std::size_t sounds = audioMark();
    touchTape();
    device.touchUp();
    EXPECT_TRUE(effectsSince(sounds).empty()) << "no measurement is open yet";

    device.advance(2 * kFrame);
    EXPECT_EQ(stage().currentAnimation(), "handMove1");
    EXPECT_TRUE(stage().looping());
    EXPECT_EQ(timelineOf("curtains").currentAnimation(), "curtainsAni");
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(timelineOf("girl").looping());
    touchTape();
    // The mark dates from before the early touch, so a single click proves both that the early
    // touch was silent and that this one picked the tape up.
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{kSelection});
    EXPECT_FALSE(stage().playing());
    EXPECT_EQ(stage().currentFrame(), 20);
}

TEST_F(GownMeasuring, TheTapeFollowsTheFingerAndStopsTheTrail) {
    curtainsOpen();
    touchTape();
    auto& trail = dynamic_cast<engine::ParticleEffect&>(*device.node("trailEffect"));
    EXPECT_TRUE(trail.active()) << "every touch down restarts the trail";
    const engine::Vec2 point{700, 250};
    // The test thinks in layer points while the finger touches in world coordinates, hence the
    // conversion before each move.
    device.touchMove(world(point));
    expectNear(place("scale"), point);
    EXPECT_FALSE(trail.active());
}

TEST_F(GownMeasuring, ATapeLetGoShortOfItsZoneReturnsAndTheMeasurementReopens) {
    curtainsOpen();
    touchTape();
    device.touchMove(world({760, 250}));
    device.touchUp();
    // The way back takes 0.2 s, so after 0.1 s the tape should be somewhere between 760 and its
    // rest at 879.58.
    device.advance(0.1);
    const engine::Vec2 halfway = place("scale");
    EXPECT_GT(halfway.x, 760);
    EXPECT_LT(halfway.x, kTapeRest.x);
    device.advance(0.1 + kFrame);
    expectNear(place("scale"), kTapeRest);

    // Until 0.4 s after the release the grab area starts nothing.
    device.advance(0.1);
    // About 0.32 s after the release: the tape is back at rest, but the measurement does not
    // reopen before 0.4 s. A touch in between must neither click nor carry the tape.
    const std::size_t sounds = audioMark();
    touchTape();
    device.touchMove(world({700, 300}));
    expectNear(place("scale"), kTapeRest);
    device.touchUp();
    EXPECT_TRUE(effectsSince(sounds).empty());
    EXPECT_EQ(stage().currentFrame(), 20) << "still the frame of the carried tape";

    // Brings the time since the release to 0.1 + 0.1 + 0.1 + 0.1 s and one frame, just past the
    // 0.4 s.
    device.advance(0.1);
    EXPECT_EQ(stage().currentAnimation(), "handMove1");
    EXPECT_TRUE(stage().looping());
    touchTape();
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{kSelection});
    EXPECT_EQ(stage().currentFrame(), 20);
}

// A finger put down on the grab area while the tape is carried takes the tape anew: the
// pick-up answers as the first did, and the tape still meets its zone.
TEST_F(GownMeasuring, ASecondTouchDownOnTheCarriedTapeTakesItAgain) {
    curtainsOpen();
    touchTape();
    device.touchMove(world({760, 250}));
    const std::size_t sounds = audioMark();
    const std::size_t journal = journalMark();
    // A second touch down with no lift before it. The journal must hold no "misuse" entry for it.
    EXPECT_TRUE(device.touchDown(centreOf("scaleDummy")));
    EXPECT_TRUE(entriesSince(journal, "misuse").empty());
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{kSelection});
    EXPECT_EQ(stage().currentFrame(), 20);
    const engine::Vec2 point{720, 300};
    device.touchMove(world(point));
    expectNear(place("scale"), point);
    carryOnto(1);
    EXPECT_FALSE(visible("scale")) << "measurement 1 is taken";
    device.touchUp();
}

// The tape is moved from the right towards zone 1 along its middle: the move that brings the
// boxes one point short of touching keeps it held, the next one, two points on, completes.
TEST_F(GownMeasuring, TheFirstMoveWhoseTapeOverlapsTheZoneCompletesIt) {
    curtainsOpen();
    const engine::Node& zone = *device.node("dummy1");
    const engine::Node& tape = *device.node("scale");
    // The tape is placed by its middle, so half its width is the distance from its position to its
    // left edge.
    const double halfTape = tape.boundingBox().size.width / 2;
    const engine::Rect box = zone.boundingBox();
    const double y = box.origin.y + box.size.height / 2;
    // If the zone ended at 700 and the tape were 100 wide, this would be 751, with the tape's left
    // edge at 701, one point clear. Two points further left the edge is at 699 and the boxes
    // overlap by one.
    const double apart = box.maxX() + halfTape + 1;
    touchTape();
    device.touchMove(world({apart, y}));
    EXPECT_TRUE(tape.visible());
    expectNear(place("scale"), {apart, y});

    device.touchMove(world({apart - 2, y}));
    EXPECT_FALSE(tape.visible());
    // On completion the tape is hidden and put back at once, with no glide and with the finger
    // still down.
    expectNear(place("scale"), kTapeRest);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "handsup");
    EXPECT_FALSE(timelineOf("girl").looping());
    // The finger goes on moving but holds nothing now, so neither this move nor the lift may shift
    // the tape.
    device.touchMove(world({500, 400}));
    expectNear(place("scale"), kTapeRest);
    device.touchUp();
    device.advance(0.5);
    expectNear(place("scale"), kTapeRest);
}

// The show of measurement k, frame by frame around each of its times.
class EveryMeasurement : public GownTest, public ::testing::WithParamInterface<int> {
  protected:
    // Runs the earlier measurements in full, as each one opens the next: for parameter 3 it
    // completes 1 and 2 and leaves 3 open.
    void SetUp() override {
        GownTest::SetUp();
        curtainsOpen();
        for (int j = 1; j < GetParam(); ++j) {
            measure(j);
        }
    }
    // Stops one frame before the given time, and past() one frame after it, so until(t) followed
    // by past(t) moves exactly two frames across t. Times count from the moment the tape met its
    // zone and have to be passed in rising order.
    void until(double seconds) {
        device.advance(seconds - elapsed_ - kFrame);
        elapsed_ = seconds - kFrame;
    }
    void past(double seconds) {
        device.advance(seconds - elapsed_ + kFrame);
        elapsed_ = seconds + kFrame;
    }
    // Time already spent since the zone was met. The measurements run in SetUp do not touch it, so
    // each test starts from zero, and time advanced without until() or past() would not be
    // counted.
    double elapsed_ = 0;
};

TEST_P(EveryMeasurement, ShowsItsReadingInTimeAndOpensTheNextAt2Point666Seconds) {
    const int k = GetParam();
    const std::string n = std::to_string(k);
    auto& burst = dynamic_cast<engine::ParticleEffect&>(*device.node("exp" + n));
    const int bursts = burst.restarts();
    EXPECT_FALSE(visible("pad/digit" + n));
    touchTape();
    // Zones count from 1 and the array from 0.
    EXPECT_EQ(stage().currentFrame(), kCarryFrames[k - 1]);
    carryOnto(k);
    device.touchUp();
    // Marked after the tape met its zone, which leaves the pick-up click out of the sounds of the
    // show.
    const std::size_t sounds = audioMark();
    engine::Timeline& girl = timelineOf("girl");

    until(0.333);
    EXPECT_EQ(girl.currentAnimation(), "handsup");
    past(0.333);
    EXPECT_EQ(girl.currentAnimation(), "armsUp");
    EXPECT_TRUE(girl.looping());
    EXPECT_EQ(stage().currentAnimation(), "measure" + n);
    EXPECT_FALSE(stage().looping());

    until(1.333);
    EXPECT_FALSE(visible("pad/digit" + n));
    EXPECT_TRUE(effectsSince(sounds).empty());
    past(1.333);
    EXPECT_TRUE(visible("pad/digit" + n));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/completion.mp3"});
    EXPECT_EQ(burst.restarts(), bursts + 1);

    until(2.333);
    EXPECT_EQ(girl.currentAnimation(), "armsUp");
    past(2.333);
    EXPECT_EQ(girl.currentAnimation(), "handsDown");

    // The next zone stays closed until 2.666 s.
    until(2.666);
    EXPECT_FALSE(visible("scale"));
    // A separate mark: the touch just before 2.666 s must stay silent, and the one after it must
    // add exactly one click.
    const std::size_t beforeNext = audioMark();
    touchTape();
    device.touchUp();
    EXPECT_TRUE(effectsSince(beforeNext).empty());
    past(2.666);
    EXPECT_EQ(girl.currentAnimation(), "see");
    EXPECT_TRUE(girl.looping());
    // Nothing opens after the fifth, and kCarryFrames[5] would lie past the end of the array.
    if (k == 5) {
        return;
    }
    EXPECT_TRUE(visible("scale"));
    EXPECT_EQ(stage().currentAnimation(), "handMove" + std::to_string(k + 1));
    EXPECT_TRUE(stage().looping());
    touchTape();
    EXPECT_EQ(effectsSince(beforeNext), std::vector<std::string>{kSelection});
    // Index k holds the frame of zone k + 1, the measurement that has just opened.
    EXPECT_EQ(stage().currentFrame(), kCarryFrames[k]);
}

// The upper bound of Range is excluded, so this runs 1 to 5.
INSTANTIATE_TEST_SUITE_P(OneToFive, EveryMeasurement, ::testing::Range(1, 6));

// A suite of its own, so that it can be given the value 5 alone. It inherits SetUp, which
// completes measurements 1 to 4, and the clock of until() and past(), but not the tests of its
// base.
class AfterTheFifth : public EveryMeasurement {};

TEST_P(AfterTheFifth, TheStageClosesMeasuringAndTheBrideWearsHerBaseGownAt4Point666Seconds) {
    auto& completion = dynamic_cast<engine::ParticleEffect&>(*device.node("burstEffect"));
    const int restarts = completion.restarts();
    touchTape();
    carryOnto(5);
    device.touchUp();
    until(2.666);
    // The completion burst belongs to the end of the last show, at 2.666 s, and not to the moment
    // the tape meets the zone.
    EXPECT_EQ(completion.restarts(), restarts);
    past(2.666);
    EXPECT_EQ(completion.restarts(), restarts + 1);

    // The tape stays away a full second longer than after the other measurements and returns
    // together with the closing animation.
    until(3.666);
    EXPECT_FALSE(visible("scale"));
    past(3.666);
    EXPECT_TRUE(visible("scale"));
    EXPECT_EQ(stage().currentAnimation(), "measurmentDone");
    EXPECT_FALSE(stage().looping());

    until(4.666);
    EXPECT_TRUE(visible("upperDressBone/upperDress_0"));
    EXPECT_FALSE(visible("upperDressBone/upperDress"));
    past(4.666);
    EXPECT_FALSE(visible("upperDressBone/upperDress_0"));
    EXPECT_TRUE(visible("upperDressBone/upperDress"));
    EXPECT_TRUE(visible("lowerDressBone/lowerDress"));
    // The base gown is only the upper and the lower dress; these three must not appear with it.
    for (const char* hidden :
         {"lowerDressBone/firak", "lowerDressBone/flower", "lowerDressBone/belt"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
}

INSTANTIATE_TEST_SUITE_P(Last, AfterTheFifth, ::testing::Values(5));

// After the fifth no measurement opens again: a touch on the grab area is an ordinary touch,
// claimed and sparkling, that carries nothing.
TEST_F(GownMeasuring, AfterTheFifthTheGrabAreaIsAnOrdinaryTouch) {
    curtainsOpen();
    measureAll();
    // Lets every timed step of the last show run out, so the frame and the counts noted next
    // change only if the touch changes them.
    device.advance(10);
    const int frame = stage().currentFrame();
    auto& trail = dynamic_cast<engine::ParticleEffect&>(*device.node("trailEffect"));
    const int restarts = trail.restarts();
    const std::size_t sounds = audioMark();
    EXPECT_TRUE(device.touchDown(centreOf("scaleDummy")));
    EXPECT_EQ(trail.restarts(), restarts + 1);
    // Moves across a zone on purpose: with a measurement open this could complete it, whereas here
    // the tape must stay visible and at rest.
    device.touchMove(centreOf("dummy3"));
    device.touchUp();
    EXPECT_TRUE(effectsSince(sounds).empty());
    EXPECT_EQ(stage().currentFrame(), frame);
    expectNear(place("scale"), kTapeRest);
    EXPECT_TRUE(visible("scale"));
}

}  // namespace
}  // namespace gametest
