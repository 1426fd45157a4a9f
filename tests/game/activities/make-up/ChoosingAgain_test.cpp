// Choosing a colour again while its tool is still on its way home or while the bride reacts
// to the last colour: the new tool waits at the rest point, and the reaction's closing steps
// (the buttons' loop, the camera) come whatever the player does with the new tool.
#include <gmock/gmock.h>

#include <string>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/make-up/MakeUpFixture.hpp"

namespace gametest::makeup {
namespace {

struct Trip {
    const char* name;
    int category;
    int item;
    const char* tool;
    const char* zone;
    std::string rising;
    // How the tool left the finger: 211 moves on target complete the colour, fewer let it go.
    int moves;
    // The colour chosen while the tool is on its way home.
    int againCategory;
    int againItem;
};

void PrintTo(const Trip& trip, std::ostream* out) {
    *out << trip.name;
}

const Trip kTrips[] = {
    {"released lashes, the same lashes", cat::lashes, 4, "eyeLiner", "dummy1", kLashes0, 30,
     cat::lashes, 4},
    {"completed lashes, the same lashes", cat::lashes, 4, "eyeLiner", "dummy1", kLashes0, 211,
     cat::lashes, 4},
    {"released lipstick, the other set", cat::lipstick1, 2, "lipStick", "dummy3", kLipss0, 50,
     cat::lipstick2, 9},
    {"completed blush, another blush", cat::blush, 3, "foam", "dummy4", kBlushOn, 211, cat::blush,
     6},
};

class ChoosingAgain : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        buttonsAlive();
    }
    // Chooses the colour and rubs it in with so many moves on target, then lets go.
    void stroke(int category, int item, const char* tool, const char* zone, int moves) {
        choose(category, item);
        ASSERT_TRUE(pickUp(tool));
        rubOn(zone, moves);
        device.touchUp();
    }
};

class OnTheWayHome : public ChoosingAgain, public ::testing::WithParamInterface<Trip> {};

TEST_P(OnTheWayHome, TheNewToolWaitsAtTheRestPointAndCanBeUsed) {
    const Trip& trip = GetParam();
    stroke(trip.category, trip.item, trip.tool, trip.zone, trip.moves);
    device.advance(0.1);
    ASSERT_NE(node(trip.tool).position(), kRestPoint) << "still on its way";

    choose(trip.againCategory, trip.againItem);
    EXPECT_EQ(node(trip.tool).position(), kRestPoint);
    device.advance(1.0);
    EXPECT_EQ(node(trip.tool).position(), kRestPoint) << "nothing moves it on";
    EXPECT_TRUE(visible(trip.tool));
    EXPECT_GT(node(trip.tool).runningActions(), 0u) << "it pulses";

    ASSERT_TRUE(pickUp(trip.tool));
    rubOn(trip.zone, 5);
    EXPECT_EQ(opacity(trip.rising), 5) << "the new colour comes in";
}

INSTANTIATE_TEST_SUITE_P(Trips, OnTheWayHome, ::testing::ValuesIn(kTrips));

TEST_F(ChoosingAgain, APutAwayToolStandsAtTheRestPoint) {
    stroke(cat::blush, 1, "foam", "dummy4", 10);
    device.advance(0.1);
    openCategory(cat::shadow);
    device.advance(1.0);
    EXPECT_FALSE(visible("foam"));
    EXPECT_EQ(node("foam").position(), kRestPoint);
}

// The tool picked up again while the bride still dances for the colour before it.
struct Reaction {
    const char* name;
    int category;
    const char* tool;
    const char* zone;
    // What the bride's timeline shows while the new tool is held.
    std::string pose;
};

void PrintTo(const Reaction& reaction, std::ostream* out) {
    *out << reaction.name;
}

const Reaction kReactions[] = {
    {"blush", cat::blush, "foam", "dummy4", "see looped"},
    {"eye shadow", cat::shadow, "brush", "dummy2", "held at 9"},
};

class PickedUpDuringTheReaction : public ChoosingAgain,
                                  public ::testing::WithParamInterface<Reaction> {};

TEST_P(PickedUpDuringTheReaction, TheReactionsClosingStepsStillCome) {
    const Reaction& colour = GetParam();
    stroke(colour.category, 2, colour.tool, colour.zone, 211);
    device.advance(1.5);
    ASSERT_EQ(playing("girl"), "dance once");

    choose(colour.category, 5);
    ASSERT_TRUE(pickUp(colour.tool));
    rubOn(colour.zone, 3);
    device.advance(4.0);
    EXPECT_EQ(playing("girlBtns"), "animation2 looped");
    EXPECT_EQ(playing("girl"), colour.pose);
    EXPECT_GT(node("cameraButton").runningActions(), 0u) << "the camera pulses";
    device.touchUp();
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Colours, PickedUpDuringTheReaction, ::testing::ValuesIn(kReactions));

TEST_F(ChoosingAgain, AColourFinishedAfterACutReactionPulsesTheCameraOnce) {
    stroke(cat::lashes, 1, "eyeLiner", "dummy1", 211);
    device.advance(1.5);
    stroke(cat::lashes, 2, "eyeLiner", "dummy1", 211);
    device.advance(5.0);
    ASSERT_EQ(playing("girlBtns"), "animation2 looped");
    EXPECT_EQ(node("cameraButton").runningActions(), 1u) << "one pulse, not two at odds";
}

}  // namespace
}  // namespace gametest::makeup
