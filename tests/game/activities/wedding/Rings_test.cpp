// Carrying a ring: the stage holds still while it is held, a ring let go short of its
// finger glides home with its close-up shown again and the hint resumed, and it can be
// taken again.
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

// One frame at 60 per second, added to a wait so that a motion ending exactly on the limit has had
// its last frame.
constexpr double kFrame = 1.0 / 60;

struct RingCase {
    Stage stage;
    int ring;
    const char* node;
    const char* closeUp;
    const char* finger;
    // Where the ring node comes to rest after a drag that fell short, in the same coordinates as
    // its position().
    engine::Vec2 home;
    // The frame of the royalWedding_0 timeline on which the stage stands stopped while this ring
    // is held.
    int heldFrame;
    const char* arrowLoop;
};

// GoogleTest finds this by argument type and prints the node name in the test's parameter, not the
// raw bytes of the struct.
void PrintTo(const RingCase& ring, std::ostream* out) {
    *out << ring.node;
}

const RingCase kRings[] = {
    {Stage::FirstRing,
     0,
     "ring1",
     "screen1/ring",
     "finger1",
     {403.83, 510.16},
     610,
     "handArrowMove1"},
    {Stage::SecondRing,
     1,
     "ring2",
     "screen2/ring",
     "finger2",
     {790, 481.51},
     810,
     "handArrowMove2"},
};

class EveryRing : public WeddingTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(EveryRing, HeldItReplacesItsCloseUpAndTheStageHoldsStill) {
    const RingCase& ring = GetParam();
    playTo(ring.stage);
    EXPECT_FALSE(visible(ring.node));
    EXPECT_TRUE(visible(ring.closeUp));
    EXPECT_TRUE(device.touchDown(ringGrip(ring.ring)));
    EXPECT_TRUE(visible(ring.node));
    EXPECT_FALSE(visible(ring.closeUp));
    const engine::Timeline& stage = timelineOf("royalWedding_0");
    EXPECT_EQ(stage.currentFrame(), ring.heldFrame);
    EXPECT_FALSE(stage.playing());
    // Touches are given in world coordinates and node positions in the layer's, so the point is
    // converted here and compared unconverted below.
    const engine::Vec2 at = device.layer()->toWorld({480, 420});
    device.touchMove(at);
    EXPECT_EQ(node(ring.node).position(), (engine::Vec2{480, 420})) << "it follows the finger";
    device.touchUp();
}

TEST_P(EveryRing, LetGoShortItGlidesHomeAndCanBeTakenAgain) {
    const RingCase& ring = GetParam();
    playTo(ring.stage);
    // Taken before the first drag, so the later checks ignore whatever the way to this stage
    // journalled.
    const std::size_t mark = journalMark();
    dragRing(ring.ring, device.layer()->toWorld({480, 420}), 4);
    EXPECT_TRUE(visible(ring.closeUp)) << "the close-up shows the ring again";
    EXPECT_FALSE(visible(ring.node));
    device.advance(0.2 + kFrame);
    EXPECT_EQ(node(ring.node).position(), ring.home);
    const engine::Timeline& stage = timelineOf("royalWedding_0");
    EXPECT_EQ(stage.currentAnimation(), ring.arrowLoop);
    EXPECT_TRUE(stage.looping());
    // The short drop must not have fired the stage. Without this check, the wait after the second
    // drag could find an entry left by the first one.
    EXPECT_FALSE(ran(firedName(ring.stage), mark));

    dragRing(ring.ring, centreOf(ring.finger));
    // The mark from before the first drag still serves, because the check above found no such
    // entry up to here.
    EXPECT_GE(waitForStage(firedName(ring.stage), mark, 1), 0) << "taken again, it is worn";
    EXPECT_EQ(stage.currentAnimation(), ring.ring == 0 ? "ringWear1" : "ringWear2");
}

// Taken again on its way home, the ring follows the finger alone: neither the glide nor the
// hint its release queued pulls it back home.
TEST_P(EveryRing, TakenAgainOnItsWayHomeItStaysWithTheFinger) {
    const RingCase& ring = GetParam();
    playTo(ring.stage);
    dragRing(ring.ring, device.layer()->toWorld({480, 420}), 4);
    device.frames(3);
    ASSERT_TRUE(device.touchDown(ringGrip(ring.ring)));
    device.touchMove(device.layer()->toWorld({480, 300}));
    device.advance(0.5);
    EXPECT_EQ(node(ring.node).position(), (engine::Vec2{480, 300}));
    const engine::Timeline& stage = timelineOf("royalWedding_0");
    EXPECT_EQ(stage.currentFrame(), ring.heldFrame);
    EXPECT_FALSE(stage.playing()) << "the stage holds still";
    device.touchUp();
}

// The player takes a ring at its home point without touching the frame's buttons.
TEST_P(EveryRing, ATouchAtItsHomeTakesTheRingAndLeavesTheSoundAlone) {
    const RingCase& ring = GetParam();
    playTo(ring.stage);
    const bool sound = settings().getBool("soundState");
    EXPECT_TRUE(device.touchDown(device.layer()->toWorld(ring.home)));
    EXPECT_EQ(settings().getBool("soundState"), sound);
    EXPECT_TRUE(visible(ring.node)) << "the ring is taken";
    device.touchUp();
}

INSTANTIATE_TEST_SUITE_P(Ceremony, EveryRing, ::testing::ValuesIn(kRings));

}  // namespace
}  // namespace gametest
