// Decorating the stage: each item goes on at once with its start scale, grows, speaks and
// frees the category buttons; only a gate shows the tick, and a category button withdraws
// the tick until the next item is put on.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"
#include "game/support/ItemColours.hpp"

namespace gametest {
namespace {

// Every test starts with the decoration open, puts items on by category and number, moves the
// clock on and reads the nodes, timelines, sounds and journal. A mark taken before an action
// limits a check to what came after it. An item has finished growing one frame after 0.8 s, so a
// wait of 0.9 s means a finished item, while 0.3 or 0.4 s catches it still growing. The tick tests
// build on this to tell a tap during growth from one after it.
constexpr double kFrame = 1.0 / 60;

// The closing sounds are compared as a whole list, so their order and number matter as well as
// their names.
struct Item {
    int category;
    int item;
    const char* node;
    const char* picture;
    const char* particle;
    engine::Vec2 startScale;
    engine::Vec2 grownScale;
    std::vector<std::string> closing;
};

void PrintTo(const Item& item, std::ostream* out) {
    *out << kStageItemNames[item.category] << " " << item.item;
}

// The carpet and the door start with no height and unfold, and the door also widens to 1.1. The
// pillar has its full scale from the start, so for it the scale checks show only that nothing
// changes.
const Item kItems[] = {
    {0,
     3,
     "bg/carpet",
     "stage/carpet/3.png",
     "exp1",
     {1.0, 0.0},
     {1.0, 1.0},
     {"sounds/wedding/speaking/2.mp3", "sounds/wedding/2.mp3"}},
    {1,
     7,
     "bg/pillar2",
     "stage/pillar/7.png",
     "exp2",
     {1.0, 1.0},
     {1.0, 1.0},
     {"sounds/stage/speaking/Girl-Expressions/1.mp3", "sounds/wedding/speaking/1.mp3",
      "sounds/wedding/1.mp3"}},
    {2,
     12,
     "bg/door",
     "stage/gate/12.png",
     "exp3",
     {1.0, 0.0},
     {1.1, 1.0},
     {"sounds/wedding/speaking/3.mp3", "sounds/wedding/3.mp3"}},
};

class Decorating : public WeddingTest {
  protected:
    void SetUp() override {
        WeddingTest::SetUp();
        decorationOpen();
    }
    engine::Vec2 scaleOf(const char* path) const {
        const engine::Node& at = node(path);
        return {at.scaleX(), at.scaleY()};
    }
    // A yes is not a mere query: the tap really confirms and ends the decoration, so nothing that
    // needs the buttons can follow it.
    bool confirms() {
        const std::size_t mark = journalMark();
        device.tap("tickBtn");
        device.frames(2);
        return ran("confirm", mark);
    }
};

class EveryItem : public Decorating, public ::testing::WithParamInterface<Item> {};

TEST_P(EveryItem, GoesOnAtOnceGrowsThenSpeaksAndFreesTheButtons) {
    const Item& item = GetParam();
    // The cast to a reference throws when the node is no particle effect, which fails the test at
    // once.
    auto& particle = dynamic_cast<engine::ParticleEffect&>(node(item.particle));
    // The count is read before the item goes on, so the check asks for exactly one more restart,
    // whatever happened earlier.
    const int restarts = particle.restarts();
    EXPECT_FALSE(visible(item.node)) << "the stage starts bare";
    std::size_t sounds = audioMark();
    apply(item.category, item.item);

    EXPECT_TRUE(visible(item.node));
    EXPECT_EQ(sprite(item.node).picture(), item.picture);
    EXPECT_EQ(scaleOf(item.node), item.startScale);
    EXPECT_EQ(particle.restarts(), restarts + 1);
    EXPECT_FALSE(visible("grid"));
    EXPECT_EQ(effectsSince(sounds).back(), "sounds/selection1.mp3");
    EXPECT_EQ(timelineOf("btns").currentFrame(), 160);
    EXPECT_FALSE(timelineOf("btns").playing());

    // A new mark leaves the selection sound out, so the closing sounds can be compared exactly.
    sounds = audioMark();
    // The extra frame makes sure the step that falls due at 0.8 s has run.
    device.advance(0.8 + kFrame);
    EXPECT_EQ(scaleOf(item.node), item.grownScale);
    EXPECT_EQ(effectsSince(sounds), item.closing);
    EXPECT_EQ(timelineOf("btns").currentAnimation(), "animation2");
    EXPECT_TRUE(timelineOf("btns").looping());
    device.tap("btn0");
    EXPECT_TRUE(visible("grid")) << "the buttons react again";
}

INSTANTIATE_TEST_SUITE_P(Stage, EveryItem, ::testing::ValuesIn(kItems));

TEST_F(Decorating, TheButtonsWaitWhileAnItemGrows) {
    apply(0, 1);
    device.advance(0.4);
    device.tap("btn1");
    EXPECT_FALSE(visible("grid"));
    // Together with the first wait this makes 0.9 s, past the end of growing, so the same tap that
    // did nothing before now opens the grid.
    device.advance(0.5);
    device.tap("btn1");
    EXPECT_TRUE(visible("grid"));
    EXPECT_TRUE(visible("pillarThumb1"));
}

TEST_F(Decorating, ACarpetOrPillarsAloneNeverShowTheTick) {
    // The second round puts both kinds on again when both are already there, so having the pair
    // complete does not bring the tick either.
    for (int category : {0, 1, 0, 1}) {
        apply(category, 2);
        device.advance(0.9);
        EXPECT_FALSE(visible("tickBtn")) << kStageItemNames[category];
        EXPECT_FALSE(confirms());
    }
    apply(2, 2);
    EXPECT_TRUE(visible("tickBtn"));
    EXPECT_GT(node("tickBtn").runningActions(), 0u) << "the tick pulses";
}

TEST_F(Decorating, ACategoryButtonWithdrawsTheTickUntilTheNextItem) {
    apply(2, 1);
    device.advance(0.9);
    device.tap("btn0");
    EXPECT_TRUE(visible("tickBtn")) << "it stays shown";
    EXPECT_EQ(node("tickBtn").runningActions(), 0u) << "but stops pulsing";
    EXPECT_FALSE(confirms());
    // A carpet is enough to bring the tick back here, because the gate is already on the stage.
    device.tap("carpetThumb1");
    device.advance(0.9);
    // This tap ends the decoration; the checks below look at the state it leaves.
    EXPECT_TRUE(confirms());
    EXPECT_FALSE(visible("tickBtn"));
    EXPECT_EQ(timelineOf("btns").currentFrame(), 0) << "the buttons go away";
    device.tap("btn1");
    EXPECT_FALSE(visible("grid")) << "they cannot be hit";
}

// The tick ends the decoration for good, even while the last item still grows: its closing
// step brings neither the buttons nor the grid back, so no second tick can start the
// ceremony again.
class TickWhileGrowing : public Decorating, public ::testing::WithParamInterface<int> {};

TEST_P(TickWhileGrowing, NothingBringsTheDecorationBack) {
    const int category = GetParam();
    // A carpet alone shows no tick, so a gate goes on first and finishes growing. With category 2
    // the growing item is the gate itself.
    if (category != 2) {
        apply(2, 1);
        device.advance(0.9);
    }
    apply(category, 2);
    device.advance(0.3);
    const std::size_t mark = journalMark();
    device.tap("tickBtn");
    // With the 0.3 s before the tap this reaches 0.9 s, so the item's closing step has had its
    // time before the buttons are checked.
    device.advance(0.6);
    EXPECT_EQ(timelineOf("btns").currentFrame(), 0);
    EXPECT_FALSE(timelineOf("btns").playing()) << "the buttons stay away";
    for (int button = 0; button < 3; ++button) {
        device.tap("btn" + std::to_string(button));
        EXPECT_FALSE(visible("grid")) << "button " << button;
    }
    EXPECT_FALSE(visible("tickBtn"));
    EXPECT_GE(waitForStage("carriage armed", mark, 2.6), 0);
}

// The category's name becomes the test's name, so each must be unique and made only of characters
// googletest accepts.
INSTANTIATE_TEST_SUITE_P(Stage, TickWhileGrowing, ::testing::Values(0, 2), [](const auto& param) {
    return std::string(kStageItemNames[param.param]);
});

// A photo of the stage tells the twelve items apart, and a thumbnail has its item's colour.
TEST_F(Decorating, EachItemHasItsOwnColourAndItsThumbnailSharesIt) {
    const char* const kFolders[] = {"stage/carpet/", "stage/pillar/", "stage/gate/"};
    expectTwelveClearlyDifferent(device.engine(), kFolders);
    struct Folders {
        const char* full;
        const char* thumbnail;
    };
    engine::Textures& textures = device.engine().textures();
    for (const Folders& kind : {Folders{"stage/carpet/", "stage/smallCarpet/"},
                                Folders{"stage/pillar/", "stage/smallPillar/"},
                                Folders{"stage/gate/", "stage/smallGate/"}}) {
        for (int item = 1; item <= 12; ++item) {
            const std::string number = std::to_string(item) + ".png";
            const auto full = textures.get(kind.full + number);
            const auto thumb = textures.get(kind.thumbnail + number);
            // Both textures are dereferenced on the next line, so a missing one must stop the test
            // here.
            ASSERT_TRUE(full && thumb) << kind.full << number;
            EXPECT_EQ(full->color(), thumb->color()) << kind.full << number;
        }
    }
}

}  // namespace
}  // namespace gametest
