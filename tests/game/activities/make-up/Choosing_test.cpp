// Choosing: a colour prepares the face and offers its tool; a category button puts the tools
// away and keeps what was rubbed in; a new colour replaces the old one as each layer says;
// a face stone flies onto the face.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/make-up/MakeUpFixture.hpp"

namespace gametest::makeup {
namespace {

// Chooses items and follows the face's layers, the tools and the camera through preparation,
// rubbing, replacement and the stone's flight. Opacity tells how far a colour has got: a choice
// sets the new layers to 0, each rub adds one, and a finished colour stands at 255. Two tables
// drive the parameterised tests, one for what a choice prepares and one for colours that simply
// vanish when replaced. Lashes, lipstick and stones have tests of their own because they also
// touch the bride's own layers or skip the tools.
struct Layer {
    std::string path;
    std::string picture;  // "" : not checked
    int opacity;          // -1: not checked
};

// What one tap on a thumbnail must leave behind, before any rubbing.
struct Preparation {
    int category;
    int item;
    const char* tool;
    const char* toolPicture;  // nullptr: the tool keeps its own
    // Seconds the bride takes to grow smaller, from scale 1 to 0.94.
    double zoom;
    std::vector<Layer> layers;
};

// GoogleTest finds this by argument-dependent lookup and prints the category and item of a failing
// case instead of raw bytes.
void PrintTo(const Preparation& p, std::ostream* out) {
    *out << p.category << " " << p.item;
}

// One row for each category that uses a tool. The two lipstick rows share the tool and the layers
// but take their pictures from different folders, and only the first zooms for 0.7 s.
const Preparation kPreparations[] = {
    {cat::blush, 4, "foam", nullptr, 0.7, {{kBlushOn, "makeUp/blushOn/4.png", 0}}},
    {cat::lipstick1,
     6,
     "lipStick",
     "makeUp/lipStickSelect/6.png",
     0.7,
     {{kLipss0, "makeUp/lipsStick/6.png", 0},
      {kLipss10, "makeUp/lips/6.png", 0},
      {kLipss1, "makeUp/lips/6.png", 0},
      {kLipss, "", 255}}},
    {cat::lipstick2,
     10,
     "lipStick",
     "makeUp/lipStickSelect1/10.png",
     0.5,
     {{kLipss0, "makeUp/lipsStick1/10.png", 0},
      {kLipss10, "makeUp/lips1/10.png", 0},
      {kLipss1, "makeUp/lips1/10.png", 0},
      {kLipss, "", 255}}},
    {cat::shadow,
     1,
     "brush",
     nullptr,
     0.5,
     {{kEyeShadow, "makeUp/shadow1/1.png", 0}, {kShadowClose, "makeUp/shadow2/1.png", 0}}},
    {cat::lashes,
     12,
     "eyeLiner",
     nullptr,
     0.5,
     {{kLashes0, "makeUp/lashes/12.png", 0}, {kLashes, "", 255}}},
};

class Choosing : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        buttonsAlive();
    }
    // Chooses the item and rubs its colour in completely, then lets the bride react.
    void finish(int category, int item, const char* tool, const char* zone) {
        choose(category, item);
        pickUp(tool);
        // A rub adds one, so 211 rubs alone would leave a layer at 211. The tests that follow find
        // 255, so passing the finishing point fills in the rest.
        rubOn(zone, 211);
        device.touchUp();
        // The bride's reaction must be over before the next choice is made.
        device.advance(4.6);
    }
};

class EveryColour : public Choosing, public ::testing::WithParamInterface<Preparation> {};

TEST_P(EveryColour, PreparesTheFaceAndOffersItsToolWithoutTheCamera) {
    const Preparation& choice = GetParam();
    showItem(choice.category, choice.item);
    // Marked after the item has been brought into view, so that opening and paging the grid do not
    // count as sounds of the choice.
    const std::size_t sounds = audioMark();
    device.tap(thumbnail(choice.category, choice.item));

    EXPECT_EQ(sceneSoundsSince(sounds), std::vector<std::string>{"sounds/selection1.mp3"});
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_FALSE(visible("itemsGrid"));
    for (const Layer& layer : choice.layers) {
        if (!layer.picture.empty()) {
            EXPECT_EQ(sprite(layer.path).picture(), layer.picture) << layer.path;
        }
        EXPECT_EQ(opacity(layer.path), layer.opacity) << layer.path;
    }
    for (const char* tool : {"foam", "lipStick", "brush", "eyeLiner"}) {
        // Exactly one tool may show, so one left from another category would fail here.
        EXPECT_EQ(visible(tool), tool == std::string(choice.tool)) << tool;
    }
    // No time has passed since the tap, so a tool that travelled to its place would still be on
    // the way.
    EXPECT_EQ(node(choice.tool).position(), kRestPoint) << "placed there, not moved";
    EXPECT_GT(node(choice.tool).runningActions(), 0u) << "the tool pulses";
    if (choice.toolPicture) {
        EXPECT_EQ(sprite(choice.tool).picture(), choice.toolPicture);
    }
    // The category buttons stand still at this frame while a colour is being applied.
    EXPECT_EQ(timelineOf("girlBtns").currentFrame(), 160);
    EXPECT_FALSE(timelineOf("girlBtns").playing());

    device.advance(choice.zoom / 2);
    EXPECT_NEAR(node("girl").scaleX(), 0.97, 0.01) << "half way to 0.94";
    // The extra frame lets the zoom end, so the scale can be compared exactly.
    device.advance(choice.zoom / 2 + kFrame);
    EXPECT_DOUBLE_EQ(node("girl").scaleX(), 0.94);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "the camera waits for a finished colour";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryColour, ::testing::ValuesIn(kPreparations));

TEST_F(Choosing, ACategoryButtonPutsTheToolAwayAndKeepsThePartialColour) {
    choose(cat::blush, 2);
    pickUp("foam");
    rubOn("dummy4", 50);
    device.touchUp();
    device.advance(0.5);
    openCategory(cat::lipstick1);
    // Fifty rubs gave 50, and opening another category neither completes nor clears them.
    EXPECT_EQ(opacity(kBlushOn), 50);
    EXPECT_FALSE(visible("foam"));
    EXPECT_EQ(node("foam").position(), kRestPoint);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    // The touch goes where the tool was; a hidden tool that still reacted would bring the blush to
    // 60.
    pickUp("foam");
    rubOn("dummy4", 10);
    device.touchUp();
    EXPECT_EQ(opacity(kBlushOn), 50) << "a tool put away cannot be used";

    // The same item again, so the reset comes from the act of choosing and not from a change of
    // picture.
    choose(cat::blush, 2);
    EXPECT_EQ(opacity(kBlushOn), 0) << "choosing again starts from nothing";
}

TEST_F(Choosing, AToolReleasedJustBeforeACategoryButtonStaysPutAway) {
    choose(cat::lashes, 1);
    pickUp("eyeLiner");
    rubOn("dummy1", 20);
    device.touchUp();
    // No time passes after the release, so anything the release set going is still under way when
    // the tools are put away. It must not bring the tool back later, which is why the test waits
    // before looking.
    openCategory(cat::blush);
    device.advance(0.6);
    EXPECT_FALSE(visible("eyeLiner"));
    pickUp("eyeLiner");
    rubOn("dummy1", 10);
    device.touchUp();
    // Another ten rubs would have made it 30.
    EXPECT_EQ(opacity(kLashes0), 20);
}

// A colour whose layers all fall to 0 on a new choice, with nothing of the bride's own to restore.
struct Replacement {
    int category;
    const char* tool;
    const char* zone;
    std::vector<std::string> layers;  // all at 255 when finished, at 0 after a new choice
};

void PrintTo(const Replacement& r, std::ostream* out) {
    *out << r.category;
}

class NewColour : public Choosing, public ::testing::WithParamInterface<Replacement> {};

TEST_P(NewColour, MakesThePreviousOneVanishAtOnce) {
    const Replacement& colour = GetParam();
    finish(colour.category, 3, colour.tool, colour.zone);
    // A precondition: if the layers had never reached 255, finding them at 0 later would prove
    // little.
    for (const std::string& layer : colour.layers) {
        ASSERT_EQ(opacity(layer), 255) << layer;
    }
    choose(colour.category, 8);
    for (const std::string& layer : colour.layers) {
        EXPECT_EQ(opacity(layer), 0) << layer;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShadowAndBlush, NewColour,
    ::testing::Values(Replacement{cat::shadow, "brush", "dummy2", {kEyeShadow, kShadowClose}},
                      Replacement{cat::blush, "foam", "dummy4", {kBlushOn}}));

TEST_F(Choosing, NewLashesBringTheBridesOwnBack) {
    finish(cat::lashes, 2, "eyeLiner", "dummy1");
    // Finished lashes hide the bride's own, so the next choice has to show those again or she
    // would have none while the new ones are at 0.
    ASSERT_EQ(opacity(kLashes), 0);
    choose(cat::lashes, 5);
    EXPECT_EQ(opacity(kLashes0), 0);
    EXPECT_EQ(opacity(kLashes), 255);
    EXPECT_EQ(sprite(kLashes0).picture(), "makeUp/lashes/5.png");
}

TEST_F(Choosing, ANewLipstickKeepsTheGlossOnWithItsNewColour) {
    finish(cat::lipstick1, 2, "lipStick", "dummy3");
    choose(cat::lipstick2, 7);
    EXPECT_EQ(opacity(kLipss0), 0);
    EXPECT_EQ(opacity(kLipss10), 0);
    EXPECT_EQ(opacity(kLipss), 255);
    // The gloss is the one layer that a new lipstick does not reset; it only changes its picture.
    EXPECT_EQ(opacity(kLipss1), 255);
    EXPECT_EQ(sprite(kLipss1).picture(), "makeUp/lips1/7.png");

    pickUp("lipStick");
    rubOn("dummy3", 10);
    // An opacity kept in eight bits would go from 255 + 10 to 9, and the gloss would almost
    // vanish.
    EXPECT_EQ(opacity(kLipss1), 255) << "held at full, not wrapped round";
    EXPECT_EQ(opacity(kLipss10), 10);
    // The bride's own lips fade as the colour comes in: 255 - 10 = 245.
    EXPECT_EQ(opacity(kLipss), 245);
}

class FaceStones : public Choosing {};

TEST_F(FaceStones, TheStoneFliesOntoTheFaceAndOffersTheCameraAtOnce) {
    // Read before the tap, because the flight starts from here.
    const engine::Vec2 start = node("selecstones").position();
    showItem(cat::stones, 6);
    const std::size_t sounds = audioMark();
    device.tap(thumbnail(cat::stones, 6));
    EXPECT_EQ(sceneSoundsSince(sounds), std::vector<std::string>{"sounds/selection1.mp3"});
    EXPECT_TRUE(visible("selecstones"));
    EXPECT_EQ(sprite("selecstones").picture(), "makeUp/stones/6.png");
    EXPECT_FALSE(visible(kRightStone));
    EXPECT_EQ(timelineOf("girlBtns").currentFrame(), 160);

    // Half of the 0.5 s flight. From (154.78, 373.94) to (459, 262) the middle is about (306.9,
    // 318).
    device.advance(0.25);
    const engine::Vec2 halfway = node("selecstones").position();
    EXPECT_NEAR(halfway.x, (start.x + 459) / 2, 3);
    EXPECT_NEAR(halfway.y, (start.y + 262) / 2, 3);
    openCategory(cat::blush);
    EXPECT_TRUE(shownThumbnails().empty()) << "category buttons wait for the stone";

    // Counted in mid-flight, so the one added burst belongs to the landing.
    const int bursts = effect("shineStar").restarts();
    device.advance(0.25 + kFrame);
    for (const std::string& stone : {kRightStone, kLeftStone}) {
        EXPECT_TRUE(visible(stone)) << stone;
        EXPECT_EQ(sprite(stone).picture(), "makeUp/stones/6.png") << stone;
    }
    EXPECT_EQ(effect("shineStar").restarts(), bursts + 1);
    // The mark dates from before the tap, so the list covers the whole flight in order: the click
    // first, then the two sounds of the landing.
    EXPECT_THAT(sceneSoundsSince(sounds),
                ::testing::ElementsAre("sounds/selection1.mp3", "sounds/dressUp/speaking/2.mp3",
                                       "sounds/dressUp/2.mp3"));
    EXPECT_FALSE(visible("selecstones"));
    // The flying piece is hidden and put back at its start, ready for the next stone.
    EXPECT_EQ(node("selecstones").position(), (engine::Vec2{154.78, 373.94}));
    EXPECT_DOUBLE_EQ(node("girl").scaleX(), 0.94);
    openCategory(cat::blush);
    EXPECT_FALSE(shownThumbnails().empty()) << "the buttons react again";
}

TEST_F(FaceStones, TheBrideZoomsOutAndDancesThenReturnsToHerIdlePose) {
    choose(cat::stones, 2);
    EXPECT_GT(node("cameraButton").runningActions(), 0u) << "the camera pulses";
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 1u) << "a stone offers the camera at once";
    // The zoom out waits 1.2 s and then lasts 0.7 s, so 0.35 s into it the scale is (0.94 + 0.9) /
    // 2 = 0.92.
    device.advance(1.2 + 0.35);
    EXPECT_NEAR(node("girl").scaleX(), 0.92, 0.01) << "half way from 0.94 to 0.9";
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    // The dance begins only when the zoom has ended, 1.9 s after the choice.
    device.advance(0.35 + kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "dance");
    device.advance(3.333);
    // The dance plays once; the idle pose has to loop again, and the category buttons return to
    // their own loop.
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(timelineOf("girl").looping());
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation2");
}

}  // namespace
}  // namespace gametest::makeup
