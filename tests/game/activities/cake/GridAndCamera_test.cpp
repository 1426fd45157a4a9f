// The category buttons coming alive, the pager, which touches the scene claims, and the
// camera offered by placements and used up by photos.
#include <string>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "game/activities/cake/CakeFixture.hpp"

namespace gametest {
namespace {

using CakeButtons = CakeTest;

TEST_F(CakeButtons, DoNothingUntil1Point5SecondsAfterTheEntrance) {
    // Stops two frames short of 1.5 s; the four frames added below end two frames past it, so the
    // change is pinned down to within four frames.
    device.advance(1.5 - 2 * kFrame);
    openCategory(2);
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_TRUE(shownThumbnails().empty());
    device.advance(4 * kFrame);
    openCategory(2);
    EXPECT_TRUE(visible("itemsGrid"));
    EXPECT_EQ(shownThumbnails(),
              (std::vector<std::string>{"beltThumb1", "beltThumb2", "beltThumb3", "beltThumb4"}));
    // Opening a category halts the looping button animation and leaves it standing at a fixed
    // frame.
    EXPECT_EQ(timelineOf("girlBtns").currentFrame(), 160);
    EXPECT_FALSE(timelineOf("girlBtns").playing());
    EXPECT_EQ(timelineOf("cakeMaking").currentAnimation(), "handMove1");
}

class CakeGrid : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
};

TEST_F(CakeGrid, ThePagerWrapsBothWaysAndThePageOutlivesTheCategory) {
    // The page number runs from 0 to 2 and starts at 0. The taps take it 0, 2, 0, 1, and category
    // 0 then opens on page 1 because the number is shared between categories.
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
    const int restarts = trail.restarts();
    const engine::Vec2 before = trail.position();
    // touchDown() tells whether the touch was claimed. The arrow's touch is not, so the move and
    // release that follow leave the trail where it was.
    EXPECT_FALSE(device.touchDown(centreOf("up")));
    device.touchMove(world({400, 300}));
    device.touchUp();
    EXPECT_EQ(trail.restarts(), restarts);
    EXPECT_EQ(trail.position(), before) << "no move reached the scene";
    // The arrow itself still reacted: the page went from 0 to 1.
    EXPECT_EQ(shownThumbnails(), page(1, 1));

    EXPECT_TRUE(device.touchDown(world({300, 450})));
    EXPECT_EQ(trail.restarts(), restarts + 1);
    device.touchMove(world({320, 460}));
    // The finger moves in world space while the trail is placed in the layer, so the expected
    // point is the plain layer point.
    EXPECT_TRUE(standsAt(trail, {320, 460}));
    device.touchUp();
    EXPECT_FALSE(trail.active());
}

class CakeCamera : public CakeGrid {
  protected:
    // A failed ASSERT here ends only this helper, not the test that called it.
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
    // Gives the 0.2 s glide of the placed item time to finish before the camera is tapped.
    device.advance(0.3);
    device.tap("cameraButton");
    ASSERT_EQ(pendingPhotos(), 1u);
    EXPECT_FALSE(visible("girlBtns"));
    // The buttons stay hidden until the photo is no longer pending, so their return is checked
    // only after this wait.
    ASSERT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
    EXPECT_TRUE(visible("girlBtns"));
    device.tap("previewClose");
    device.advance(0.6);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "a photo uses the offer up; closing does not renew it";

    pickUp(1, 2);
    // 100 moves fall short of the 211 needed, so the knife is let go with the frosting unfinished.
    rubOnCake(100);
    device.touchUp();
    device.advance(0.3);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "an unfinished frosting offers nothing";
    pickUp(1, 2);
    // A new drag starts its frosting from nothing, so all 211 moves are needed again, not the 111
    // left over from the first try.
    rubOnCake(211);
    device.touchUp();
    device.advance(0.3);
    takePhoto();
}

}  // namespace
}  // namespace gametest
