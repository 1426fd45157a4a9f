// Designing the gown: the category buttons and their panels, a piece flying onto the bride,
// the landing, the reaction, and the camera handed back by the end of a reaction.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/gown-design/GownFixture.hpp"
#include "game/support/Drawn.hpp"

namespace gametest {
namespace {

// One category of the gown with the course its piece should take. number counts from 1 and selects
// the button and its six thumbnails, and landing is in layer coordinates. The piece grows or
// shrinks to landingScale in as many seconds as that scale's value, well within the 0.7 s flight.
// hold is the time from the start of the reaction to the return of "see"; it belongs to the
// category and not to the animation, as "dance" lasts 3.45 s for category 2 but 2.0 s for category
// 4.
struct Category {
    int number;
    // The frame the stage stops on while the panel is open: 620 + 30 * number, so 650 for category
    // 1 and 770 for category 5.
    int panelFrame;
    const char* flying;
    const char* worn;
    const char* folder;
    engine::Vec2 landing;
    double landingScale;
    // The scale the flying piece is set to after landing, when it is hidden again.
    double restScale;
    std::vector<std::string> sounds;
    const char* reaction;
    double hold;
};

// Picked up by GoogleTest through argument-dependent lookup to label the row in failure messages.
void PrintTo(const Category& c, std::ostream* out) {
    *out << "category " << c.number;
}

const Category kCategories[] = {
    {1,
     650,
     "selecItem1",
     "lowerDressBone/firak",
     "gownDesign/item1/",
     {646, 306},
     0.22,
     0.18,
     {"sounds/measurement/2.mp3", "sounds/measurement/speaking/2.mp3"},
     "jump",
     2.0},
    {2,
     680,
     "selecItem2",
     "lowerDressBone/flower",
     "gownDesign/item2/",
     {690, 89},
     0.32,
     0.1,
     {"sounds/measurement/4.mp3", "sounds/measurement/speaking/4.mp3"},
     "dance",
     3.45},
    {3,
     710,
     "selecItem3",
     "upperDressBone/upperDress",
     "gownDesign/item3/",
     {669, 289},
     0.27,
     0.23,
     {"sounds/measurement/1.mp3", "sounds/measurement/speaking/1.mp3"},
     "jump",
     2.0},
    {4,
     740,
     "selecItem4",
     "lowerDressBone/belt",
     "gownDesign/item4/",
     {674, 348},
     0.25,
     0.2,
     {"sounds/measurement/2.mp3", "sounds/measurement/speaking/2.mp3"},
     "dance",
     2.0},
    {5,
     770,
     "selecItem5",
     "lowerDressBone/lowerDress",
     "gownDesign/item5/",
     {694, 193},
     0.24,
     0.08,
     {"sounds/measurement/3.mp3", "sounds/measurement/speaking/3.mp3"},
     "seeShoes",
     3.4},
};

// For category 2 and piece 5 this gives "gownDesign/item2/5.png", the picture shared by the flying
// and the worn piece.
std::string picture(const Category& c, int piece) {
    return c.folder + std::to_string(piece) + ".png";
}

class Designing : public GownDesignTest {
  protected:
    // The visible thumbnails, category by category.
    std::vector<std::string> shownThumbnails() const {
        // Walks all thirty thumbnails in the same order as thumbnailsOf(), so comparing the two
        // lists shows that the six wanted ones are visible and the other twenty-four are not.
        std::vector<std::string> shown;
        for (int c = 1; c <= 5; ++c) {
            for (int i = 1; i <= 6; ++i) {
                if (visible(thumbnail(c, i))) {
                    shown.push_back(thumbnail(c, i));
                }
            }
        }
        return shown;
    }
    std::vector<std::string> thumbnailsOf(int c) const {
        std::vector<std::string> names;
        for (int i = 1; i <= 6; ++i) {
            names.push_back(thumbnail(c, i));
        }
        return names;
    }
    // How far `at` is along the way from `from` to `to` (0 to 1).
    static double along(engine::Vec2 from, engine::Vec2 to, engine::Vec2 at) {
        // Projects the point onto the line of flight and ignores any sideways offset: from (0, 0)
        // to (10, 0), the point (4, 3) gives 40 / 100 = 0.4. The two ends must differ, because
        // their squared distance is the divisor. The result is not clamped.
        const engine::Vec2 way = to - from;
        const engine::Vec2 done = at - from;
        return (way.x * done.x + way.y * done.y) / (way.x * way.x + way.y * way.y);
    }
    // Not a passive check: it takes the photo if it can, lets it finish, closes the preview and
    // moves the clock on by 0.6 s even when no photo was taken. Tests that count time have to add
    // that in.
    bool cameraTakesAPhoto() {
        const std::size_t before = pendingPhotos();
        device.tap("capture");
        const bool taken = pendingPhotos() > before;
        device.advanceUntil([&] { return pendingPhotos() == 0; }, 1);
        device.tap("previewClose");
        device.advance(0.6);
        return taken;
    }
};

class EveryGownCategory : public Designing, public ::testing::WithParamInterface<Category> {};

TEST_P(EveryGownCategory, ItsButtonHoldsItsFrameAndShowsItsSixThumbnailsOnly) {
    const Category& c = GetParam();
    // The design phase starts with no panel open, so what is visible afterwards comes from the
    // button.
    EXPECT_TRUE(shownThumbnails().empty());
    const std::size_t sounds = audioMark();
    openCategory(c.number);
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_FALSE(stage().playing());
    EXPECT_EQ(stage().currentFrame(), c.panelFrame);
    EXPECT_EQ(shownThumbnails(), thumbnailsOf(c.number));
}

TEST_P(EveryGownCategory, ThePieceFliesFromTheFingerLandsAt0Point7SecondsAndTheBrideReacts) {
    const Category& c = GetParam();
    openCategory(c.number);
    // Read before the tap, since the tap moves the stage to frame 630 and hides the thumbnails.
    // The flight has to start at this very point.
    const engine::Vec2 from = place(thumbnail(c.number, 4));
    const std::string earlier = sprite(c.worn).picture();
    auto& sparkle = dynamic_cast<engine::ParticleEffect&>(*device.node("shineStar"));
    const int sparkles = sparkle.restarts();
    device.tap(thumbnail(c.number, 4));
    EXPECT_FALSE(gateOpen());
    EXPECT_EQ(stage().currentFrame(), 630);
    EXPECT_TRUE(shownThumbnails().empty());
    engine::Sprite& flying = sprite(c.flying);
    EXPECT_TRUE(flying.visible());
    EXPECT_EQ(flying.picture(), picture(c, 4));
    EXPECT_EQ(place(c.flying), from);

    // Half of the 0.7 s flight. The largest landingScale is 0.32, so every category has finished
    // scaling by now, while the position should be near the middle of the way.
    device.advance(0.35);
    EXPECT_DOUBLE_EQ(flying.scaleX(), c.landingScale) << "reached in " << c.landingScale << " s";
    const double progress = along(from, c.landing, place(c.flying));
    EXPECT_GT(progress, 0.4);
    EXPECT_LT(progress, 0.6);
    // Two frames before the landing the bride still wears the earlier picture; two frames later
    // the flying piece is gone and the worn one has taken its picture.
    device.advance(0.35 - 2 * kFrame);
    EXPECT_TRUE(flying.visible());
    EXPECT_EQ(sprite(c.worn).picture(), earlier);

    device.advance(2 * kFrame);
    EXPECT_FALSE(flying.visible());
    EXPECT_DOUBLE_EQ(flying.scaleX(), c.restScale);
    EXPECT_TRUE(visible(c.worn));
    EXPECT_EQ(sprite(c.worn).picture(), picture(c, 4));
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(sparkle.restarts(), sparkles + 1);

    // The reaction waits 2.0 s after the landing. Until then the bride keeps "see" and no sound
    // plays, although the gate is already open for another choice.
    const std::size_t sounds = audioMark();
    device.advance(2.0 - 2 * kFrame);
    EXPECT_TRUE(effectsSince(sounds).empty());
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    device.advance(2 * kFrame);
    EXPECT_EQ(effectsSince(sounds), c.sounds);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), c.reaction);
    EXPECT_FALSE(timelineOf("girl").looping());

    device.advance(c.hold - 2 * kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), c.reaction);
    // The tap is judged two frames before the hold ends; the 0.6 s that the helper then lets pass
    // carry the clock beyond it.
    EXPECT_FALSE(cameraTakesAPhoto()) << "the reaction has not ended";
    device.advance(2 * kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(timelineOf("girl").looping());
    EXPECT_TRUE(cameraTakesAPhoto());
}

// The piece the bride puts on stands where the flying one came down, at the scale it came
// down at, so nothing jumps at the landing (the bride's breathing lifts her 2 points at most).
TEST_P(EveryGownCategory, TheWornPieceStandsWhereItsFlightLands) {
    // Allowed on the vertical axis only; sideways the worn piece has to match to within rounding.
    constexpr double kBreath = 2.0;
    const Category& c = GetParam();
    choose(c.number, 4);
    device.advance(0.7 + kFrame);
    ASSERT_TRUE(visible(c.worn));
    // The flying piece is hidden by now but stays where it came down, so its position can still be
    // read.
    const engine::Vec2 landed = place(c.flying);
    EXPECT_NEAR(landed.x, c.landing.x, 1e-6);
    EXPECT_NEAR(landed.y, c.landing.y, 1e-6);
    const engine::Vec2 worn = place(c.worn);
    EXPECT_NEAR(worn.x, landed.x, 1e-6);
    EXPECT_NEAR(worn.y, landed.y, kBreath);
    const engine::Node& piece = *device.node(c.worn);
    // The piece's own scale is relative to its parent, so it is multiplied by the parent's world
    // scale and divided by the layer's. That gives layer units, the ones landingScale is in: 0.22
    // for category 1, whatever the parent's scale.
    EXPECT_DOUBLE_EQ(piece.scaleX() * piece.parent()->toWorldTransform().a /
                         device.layer()->toWorldTransform().a,
                     c.landingScale);
}

// Whatever point a piece lands on, what it shows is drawn down the bride's middle.
TEST_P(EveryGownCategory, TheWornPieceIsDrawnDownTheBridesMiddle) {
    const Category& c = GetParam();
    choose(c.number, 4);
    device.advance(0.7 + kFrame);
    // The middle is taken from the drawn box and not from the node's position, because the two
    // need not coincide. The girl's position is in her parent's space, so the parent converts it
    // to world coordinates.
    const engine::Rect drawn = drawnBox(sprite(c.worn));
    const engine::Node& girl = *device.node("girl");
    EXPECT_NEAR(drawn.origin.x + drawn.size.width / 2, girl.parent()->toWorld(girl.position()).x,
                1.0);
}

// Four tests for each of five categories, twenty in all.
INSTANTIATE_TEST_SUITE_P(FiveCategories, EveryGownCategory, ::testing::ValuesIn(kCategories));

TEST_F(Designing, TapsDuringTheFlightAreRefusedAndANewChoiceIsTakenFromTheLanding) {
    choose(1, 2);
    device.advance(0.3);
    // A refused tap returns false and leaves the stage on 630 instead of moving it to 680, the
    // frame of category 2.
    EXPECT_FALSE(device.tap("btn2"));
    EXPECT_EQ(stage().currentFrame(), 630);
    device.advance(0.4);
    ASSERT_TRUE(gateOpen());
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see") << "the reaction is yet to come";
    // At 0.7 s the first piece has landed but its reaction is not due until 2.7 s. A choice in
    // that gap is accepted, and the first piece must stay on.
    choose(2, 3);
    EXPECT_FALSE(gateOpen());
    EXPECT_TRUE(visible("selecItem2"));
    device.advance(0.7 + kFrame);
    EXPECT_EQ(sprite("lowerDressBone/firak").picture(), "gownDesign/item1/2.png");
    EXPECT_EQ(sprite("lowerDressBone/flower").picture(), "gownDesign/item2/3.png");
}

TEST_F(Designing, ANewChoiceTakesTheCameraAwayUntilAReactionEnds) {
    EXPECT_FALSE(cameraTakesAPhoto()) << "before any reaction";
    choose(3, 1);
    // A category 3 reaction ends 0.7 + 2.0 + 2.0 = 4.7 s after the choice, so at 4.8 s the camera
    // is offered.
    device.advance(4.8);
    EXPECT_GT(device.node("capture")->runningActions(), 0u) << "the camera pulses";
    choose(3, 2);
    EXPECT_EQ(device.node("capture")->runningActions(), 0u);
    // Counted from the second choice, this check ends at 0.6 s, the next one starts at 3.6 s and
    // ends at 4.2 s, and the last wait leads to 5.2 s, past the end of the reaction at 4.7 s.
    EXPECT_FALSE(cameraTakesAPhoto());
    device.advance(3.0);
    EXPECT_FALSE(cameraTakesAPhoto()) << "landed, the bride still reacting";
    device.advance(1.0);
    EXPECT_TRUE(cameraTakesAPhoto());
    EXPECT_FALSE(cameraTakesAPhoto()) << "one photo per reaction";
}

// Both sequences on the one flying piece run to their ends: the bride dances twice, both
// pairs of sounds play, and each end hands the camera back.
TEST_F(Designing, TheSameThumbnailTwiceRepeatsTheWholeReaction) {
    const std::size_t sounds = audioMark();
    choose(2, 5);
    device.advance(1.0);
    // Chosen 1.0 s after the first time, so the reactions begin at 2.7 s and 3.7 s and the second
    // starts while the first dance is still running.
    choose(2, 5);
    EXPECT_TRUE(visible("selecItem2"));
    device.advance(0.7 + kFrame);
    EXPECT_EQ(sprite("lowerDressBone/flower").picture(), "gownDesign/item2/5.png");
    device.advance(1.0);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "dance") << "the first reaction";
    device.advance(1.0);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "dance");
    // The name "dance" would be the same if the first dance had merely gone on; the low frame
    // number shows that it was started again.
    EXPECT_LT(timelineOf("girl").currentFrame(), 310) << "the second reaction has just begun";
    const std::vector<std::string> pair = {"sounds/measurement/4.mp3",
                                           "sounds/measurement/speaking/4.mp3"};
    const char* const click = "sounds/selection.mp3";
    // Each choice clicks twice, once for the category button and once for the thumbnail, which
    // makes the four clicks before the first pair.
    EXPECT_THAT(effectsSince(sounds), ::testing::ElementsAre(click, click, click, click, pair[0],
                                                             pair[1], pair[0], pair[1]));
    device.advance(3.45);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(cameraTakesAPhoto());
}

// The stage shows thumbnails only on a category frame: none before a button, none once a
// piece is chosen, whatever a tap on their places does.
TEST_F(Designing, OnlyThumbnailsTheStageShowsCanBeChosen) {
    // Tapped by position, since the thumbnail is not visible. The gate staying open shows that no
    // flight began.
    device.tap(centreOf(thumbnail(4, 2)));
    EXPECT_FALSE(visible("selecItem4"));
    EXPECT_TRUE(gateOpen());
    choose(4, 2);
    device.advance(0.8);
    device.tap(centreOf(thumbnail(4, 3)));
    EXPECT_FALSE(visible("selecItem4"));
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(sprite("lowerDressBone/belt").picture(), "gownDesign/item4/2.png");
}

// While measuring, the category buttons are not shown; their areas answer all the same.
TEST_F(GownTest, ACategoryButtonsAreaWorksWhileTheButtonIsInvisible) {
    // This one uses GownTest, so it runs in the measuring phase and not after it. Frame 710 is the
    // panel of category 3.
    curtainsOpen();
    ASSERT_FALSE(visible("btn3"));
    const std::size_t sounds = audioMark();
    device.tap(centreOf("btn3"));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(stage().currentFrame(), 710);
    EXPECT_TRUE(visible("Udress1"));
}

}  // namespace
}  // namespace gametest
