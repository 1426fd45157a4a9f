// The category buttons coming alive, the pager, which touches the scene claims, and the
// camera offered by placements and used up by photos.
#include <string>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/cake/CakeFixture.hpp"

namespace gametest {
namespace {

using CakeButtons = CakeTest;

TEST_F(CakeButtons, DoNothingUntil1Point5SecondsAfterTheEntrance) {
    // Probes two frames either side of the limit: the first tap comes at 1.5 s less 2 frames, and
    // the 4 frames added below bring the second to 1.5 s plus 2 frames. Both taps hit the same
    // button, so only the time differs.
    device.advance(1.5 - 2 * kFrame);
    openCategory(2);
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_TRUE(shownThumbnails().empty());
    device.advance(4 * kFrame);
    openCategory(2);
    EXPECT_TRUE(visible("itemsGrid"));
    EXPECT_EQ(shownThumbnails(),
              (std::vector<std::string>{"beltThumb1", "beltThumb2", "beltThumb3", "beltThumb4"}));
    EXPECT_EQ(timelineOf("girlBtns").currentFrame(), 160);
    EXPECT_FALSE(timelineOf("girlBtns").playing());
    EXPECT_EQ(timelineOf("cakeMaking").currentAnimation(), "handMove1");
}

// Starts each test with the category buttons already reacting, which the overlap and camera tests
// below inherit. The base SetUp has to run first, since it brings up the scene the buttons belong
// to.
class CakeGrid : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
};

TEST_F(CakeGrid, ThePagerWrapsBothWaysAndThePageOutlivesTheCategory) {
    // There are three pages, 0 to 2, and "up" raises the number: down goes 0 to 2, up goes 2 to 0,
    // and one more up gives 1. Category 0 then opens on page 1, because the page is kept across
    // categories.
    openCategory(5);
    device.tap("down");
    EXPECT_EQ(shownThumbnails(), page(5, 2)) << "down from page 0";
    device.tap("up");
    EXPECT_EQ(shownThumbnails(), page(5, 0)) << "up from page 2";
    device.tap("up");
    openCategory(0);
    EXPECT_EQ(shownThumbnails(), page(0, 1));
}

TEST_F(CakeGrid, AnArrowTapIsNotClaimedAndOtherTouchesStartTheTrail) {
    auto& trail = effect("trailEffect");
    openCategory(1);
    // Read after the category is opened, so that a restart caused by that tap cannot count against
    // the arrow.
    const int restarts = trail.restarts();
    const engine::Vec2 before = trail.position();
    // Unclaimed here means that touchDown returns false, yet the arrow still works: the page has
    // turned to 1 by the end of this touch.
    EXPECT_FALSE(device.touchDown(centreOf("up")));
    device.touchMove(world({400, 300}));
    device.touchUp();
    EXPECT_EQ(trail.restarts(), restarts);
    EXPECT_EQ(trail.position(), before) << "no move reached the scene";
    EXPECT_EQ(shownThumbnails(), page(1, 1));

    EXPECT_TRUE(device.touchDown(world({300, 450})));
    EXPECT_EQ(trail.restarts(), restarts + 1);
    device.touchMove(world({320, 460}));
    EXPECT_TRUE(standsAt(trail, {320, 460}));
    device.touchUp();
    EXPECT_FALSE(trail.active());
}

// A copy that lands shows its thumbnail again in its own slot, whatever page and category
// the grid shows by then; a touch there picks the thumbnail drawn in front.
struct Overlap {
    const char* what;
    int category;  // the part dragged first
    int item;
    bool placed;       // put on the cake, or let go short of it
    // Applied before pagedUp when a case sets both.
    int opened;        // the category opened during its glide (-1: none)
    bool pagedUp;      // the page turned up during its glide
    int seenCategory;  // what the player then sees in slot 0
    int seenItem;
    const char* seenCopy;
};

void PrintTo(const Overlap& o, std::ostream* out) {
    *out << o.what;
}

// A page holds four items, so items 1 and 5 of a category share slot 0 on pages 0 and 1. In the
// last case the returning thumbnail is itself the one in front, so the seen item equals the
// dragged one.
const Overlap kOverlaps[] = {
    {"cake base 1 back under cake base 5", 0, 1, false, -1, true, 0, 5, "cake/cake1/5.png"},
    {"cake base 1 back under belt 1", 0, 1, false, 2, false, 2, 1, "cake/belt/1.png"},
    {"cake base 1 placed, under belt 1", 0, 1, true, 2, false, 2, 1, "cake/belt/1.png"},
    {"texture 1 back over cake base 1", 5, 1, false, 0, false, 5, 1, "cake/texture/1.png"},
};

class CakeOverlap : public CakeGrid, public ::testing::WithParamInterface<Overlap> {};

TEST_P(CakeOverlap, ATouchPicksTheThumbnailThePlayerSees) {
    const Overlap& overlap = GetParam();
    pickUp(overlap.category, overlap.item);
    device.touchMove(overlap.placed ? onCake() : shortOfCake());
    device.touchUp();
    if (overlap.opened >= 0) {
        openCategory(overlap.opened);
    }
    if (overlap.pagedUp) {
        device.tap("up");
    }
    // Lets the glide end: the dragged item's thumbnail must be showing again before the two can be
    // compared.
    device.advance(0.3);
    const std::string front = thumbnail(overlap.seenCategory, overlap.seenItem);
    const std::string back = thumbnail(overlap.category, overlap.item);
    ASSERT_TRUE(visible(front));
    ASSERT_TRUE(visible(back));
    ASSERT_EQ(centreOf(front), centreOf(back)) << "one over the other";

    ASSERT_TRUE(device.touchDown(centreOf(front)));
    const std::string copy = kDragCopies[overlap.seenCategory];
    EXPECT_TRUE(visible(copy));
    EXPECT_EQ(sprite(copy).picture(), overlap.seenCopy);
    EXPECT_FALSE(visible(front));
    // When the dragged item lies behind, it must stay visible, as the touch took only the front
    // one. In the texture case front and back are the same thumbnail, so it must be hidden.
    EXPECT_EQ(visible(back), front != back);
    device.touchUp();
}

INSTANTIATE_TEST_SUITE_P(Slots, CakeOverlap, ::testing::ValuesIn(kOverlaps));

class CakeCamera : public CakeGrid {
  protected:
    // An ASSERT that fails in here ends only this helper, not the calling test.
    void takePhoto() {
        device.tap("cameraButton");
        ASSERT_EQ(pendingPhotos(), 1u);
        ASSERT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
    }
};

TEST_F(CakeCamera, IsOfferedByPlacementsAndCompletedFrostingsAndUsedUpByAPhoto) {
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "nothing placed yet";

    place(4, 3);
    device.advance(0.3);
    device.tap("cameraButton");
    ASSERT_EQ(pendingPhotos(), 1u);
    EXPECT_FALSE(visible("girlBtns"));
    // The photo stays pending for a while after the tap, and the category buttons are hidden for
    // just that time, so both states are checked around this wait.
    ASSERT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
    EXPECT_TRUE(visible("girlBtns"));
    device.tap("previewClose");
    device.advance(0.6);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "a photo uses the offer up; closing does not renew it";

    // 100 moves leave the frosting unfinished and 211 complete it; only completion renews the
    // offer, not picking up the knife or lifting the finger.
    pickUp(1, 2);
    rubOnCake(100);
    device.touchUp();
    device.advance(0.3);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "an unfinished frosting offers nothing";
    pickUp(1, 2);
    rubOnCake(211);
    device.touchUp();
    device.advance(0.3);
    takePhoto();
}

}  // namespace
}  // namespace gametest
