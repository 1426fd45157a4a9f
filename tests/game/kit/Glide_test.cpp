// A node's trips: one at a time, each arriving once, a new trip or a pick-up landing the one
// still running where the node stands.
#include "kit/Glide.hpp"

#include <cmath>
#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/kit/KitStage.hpp"

namespace gametest {
namespace {

// The margin, in frames, that the tests leave around a trip's end.
constexpr double kFrame = 1.0 / 60;
const engine::Vec2 kHome{100, 100};

// Counts arrivals and after-steps apart, because a landed trip still arrives but loses the steps
// that were to follow.
class GlideTest : public KitStage {
  protected:
    void SetUp() override {
        KitStage::SetUp();
        node = &addSprite("copy", "home.png", {400, 300});
    }
    // A trip of 0.2 s that counts its arrivals and the steps after them.
    Glide::Trip trip(engine::Vec2 to) {
        // Leaves hideOnArrival at its default, under which the node is hidden when it arrives.
        Glide::Trip t{.seconds = 0.2, .to = to, .arrival = [this] { ++arrivals; }};
        t.after.push_back(engine::act::call([this] { ++afterSteps; }));
        return t;
    }
    // Allows for the rounding of a tweened position.
    bool standsAt(engine::Vec2 p) const {
        return std::abs(node->position().x - p.x) < 1e-9 &&
               std::abs(node->position().y - p.y) < 1e-9;
    }
    engine::Sprite* node = nullptr;
    Glide glide;
    int arrivals = 0;
    int afterSteps = 0;
};

TEST_F(GlideTest, ArrivesOnceAtItsPointAndHidesTheNode) {
    glide.start(*node, trip(kHome));
    EXPECT_TRUE(glide.travelling());
    // Two frames short of the 0.2 s trip; the four frames below end two past it, so rounding in
    // the steps cannot blur the result.
    device.advance(0.2 - 2 * kFrame);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(node->visible());
    device.advance(4 * kFrame);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(afterSteps, 1);
    EXPECT_TRUE(standsAt(kHome));
    EXPECT_FALSE(node->visible());
    EXPECT_FALSE(glide.travelling());
    glide.land();
    EXPECT_EQ(arrivals, 1) << "an arrived trip has nothing left to land";
}

TEST_F(GlideTest, ANewTripLandsTheRunningOneAndAloneMovesTheNode) {
    glide.start(*node, trip(kHome));
    device.advance(0.1);
    // Taken before the second start, to show that landing the first trip does not jump the node to
    // kHome.
    const engine::Vec2 midway = node->position();
    glide.start(*node, trip({700, 500}));
    EXPECT_EQ(arrivals, 1) << "the first trip arrived at once";
    EXPECT_EQ(afterSteps, 0) << "and its later steps went with it";
    EXPECT_TRUE(standsAt(midway));
    node->setVisible(true);
    // One action means the first trip's was removed and does not run beside the new one.
    EXPECT_EQ(node->runningActions(), 1u);
    device.advance(0.3);
    EXPECT_TRUE(standsAt({700, 500})) << "no other trip pulls it";
    EXPECT_EQ(arrivals, 2);
    // The one after-step belongs to the second trip.
    EXPECT_EQ(afterSteps, 1);
}

TEST_F(GlideTest, LandingLeavesTheNodeWhereItStandsAndStopsTheTrip) {
    Glide::Trip shown = trip(kHome);
    shown.hideOnArrival = false;
    glide.start(*node, std::move(shown));
    device.advance(0.1);
    glide.land();
    const engine::Vec2 landed = node->position();
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(node->visible()) << "this trip keeps the node shown";
    // The trip had 0.1 s left when it was landed, so 0.3 s would show any movement, second arrival
    // or after-step still to come.
    device.advance(0.3);
    EXPECT_TRUE(standsAt(landed));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(afterSteps, 0);
    EXPECT_EQ(node->runningActions(), 0u);
}

}  // namespace
}  // namespace gametest
