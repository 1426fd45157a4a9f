// The make-up scene around its tools: the entrance show and the idle voice, the grid and its
// pages, when the camera is offered, a photo of the applied colours, and the two ways out.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/make-up/MakeUpFixture.hpp"

namespace gametest::makeup {
namespace {

using MakeUpEntrance = MakeUpTest;

// Looks at the scene as the fixture hands it over, before any category is open, so each tool,
// arrow and preview must still be hidden.
TEST_F(MakeUpEntrance, EntersWithGridToolsAndPreviewsHidden) {
    for (const char* hidden : {"itemsGrid", "up", "down", "selecstones", "selecShadow1",
                               "selecShadow2", "foam", "lipStick", "brush", "eyeLiner"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_FALSE(effect("toolSparkle").active());
    EXPECT_FALSE(effect("shineStar").active());
    EXPECT_FALSE(timelineOf("makeUp").playing()) << "no hint before a tool is held";
}

TEST_F(MakeUpEntrance, TheBrideCurtainsAndButtonsAnimateThenTheCategoriesOpen) {
    device.advance(0.1);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(timelineOf("girl").looping());
    EXPECT_EQ(timelineOf("curtains").currentAnimation(), "curtainsAni");
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation1");
    EXPECT_FALSE(timelineOf("girlBtns").looping());

    // The buttons' entrance ends between 1.4 s and 1.6 s. A category tapped at the first moment is
    // ignored and not remembered; the same tap at the second opens the grid on its first page,
    // items 1 to 4.
    device.advance(1.3);
    openCategory(cat::shadow);
    EXPECT_FALSE(visible("itemsGrid")) << "1.4 s after the entrance: not yet";
    device.advance(0.2);
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation2");
    EXPECT_TRUE(timelineOf("girlBtns").looping());
    openCategory(cat::shadow);
    EXPECT_EQ(shownThumbnails(), (std::vector<std::string>{"shadowThumb1", "shadowThumb2",
                                                           "shadowThumb3", "shadowThumb4"}));
}

TEST_F(MakeUpEntrance, AnIdleLineZeroToThreeEvery13SecondsDrawnAfreshEachTime) {
    constexpr int kCycles = 24;
    // 24 cycles of 13 s are 312 s, and exactly one line is expected in each.
    device.advance(kCycles * 13.0);
    const auto [times, lines] = idleLines();
    ASSERT_EQ(times.size(), static_cast<std::size_t>(kCycles));
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], 13.0, 1e-6) << "cycle " << i;
    }
    const std::set<std::string> allowed = {"dress-up/speaking/0.mp3", "dress-up/speaking/1.mp3",
                                           "dress-up/speaking/2.mp3", "dress-up/speaking/3.mp3"};
    // std::includes needs both ranges sorted, which is why the allowed names are in a std::set.
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), lines.begin(), lines.end()));
    // The lines are random, so this could fail by chance, but with four equally likely lines the
    // odds of 24 equal draws are 1 in 4 to the power of 23.
    EXPECT_GT(lines.size(), 1u);
}

class MakeUpGrid : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        buttonsAlive();
    }
};

// Twelve items at four to a page make pages 0 to 2. `up` goes forward and `down` back: `down` from
// 0 wraps to 2, btn3 opens its category on that same page 2, `up` wraps to 0 and then goes to 1,
// where btn5 stays.
TEST_F(MakeUpGrid, ThePageIsKeptAcrossCategoriesAndTheArrowsWrap) {
    struct Tap {
        const char* target;
        int category;
        int page;
    };
    const Tap taps[] = {{"btn0", 0, 0}, {"down", 0, 2}, {"btn3", 3, 2}, {"up", 3, 0},
                        {"up", 3, 1},   {"btn5", 5, 1}, {"down", 5, 0}, {"btn4", 4, 0}};
    for (const Tap& tap : taps) {
        device.tap(tap.target);
        EXPECT_EQ(shownThumbnails(), page(tap.category, tap.page)) << "after " << tap.target;
    }
}

TEST_F(MakeUpGrid, ThumbnailsStandInTheirSlotWhateverTheirPage) {
    const engine::Vec2 slots[] = {
        {156.6, 490.29}, {154.78, 373.94}, {152.97, 257.59}, {157.06, 141.25}};
    for (int category = 0; category < 6; ++category) {
        for (int item = 1; item <= 12; ++item) {
            // Items 1, 5 and 9 share the first slot, 2, 6 and 10 the second, and so on. No
            // category is open, so the places must be right for hidden thumbnails as well.
            EXPECT_EQ(node(thumbnail(category, item)).position(), slots[(item - 1) % 4])
                << thumbnail(category, item);
        }
    }
}

TEST_F(MakeUpGrid, AnArrowTouchIsNotClaimedAndOtherTouchesStartTheTrail) {
    openCategory(cat::lipstick2);
    engine::ParticleEffect& trail = effect("trailEffect");
    const int restarts = trail.restarts();
    const std::size_t sounds = audioMark();
    // The arrow does its work, as the selection sound shows, yet the touch is reported as
    // unclaimed. The scene therefore doesn't follow its later moves, and the trail isn't
    // restarted.
    EXPECT_FALSE(device.touchDown(centreOf("up")));
    EXPECT_EQ(sceneSoundsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
    device.touchMove(engine::Vec2{400, 300});
    device.touchUp();
    EXPECT_EQ(trail.restarts(), restarts);

    // A point away from the arrows. This touch is claimed, so the trail starts, follows the finger
    // and goes out when it lifts.
    EXPECT_TRUE(device.touchDown(engine::Vec2{460, 420}));
    EXPECT_EQ(trail.restarts(), restarts + 1);
    device.touchMove(engine::Vec2{400, 300});
    // The finger moves in world space while the trail is placed in the layer's, hence the
    // conversion.
    EXPECT_EQ(trail.position(), inLayer({400, 300}));
    device.touchUp();
    EXPECT_FALSE(trail.active());
}

class MakeUpCamera : public MakeUpGrid {
  protected:
    // Runs until the photo is written, then closes its preview.
    void photoDone() {
        // Expects a photo under way. The preview must be closed and given time to go before the
        // scene takes the next tap.
        finishPhoto();
        device.tap("previewClose");
        device.advance(0.6);
    }
    // How far apart two 0xrrggbb colours are, channel by channel.
    static int distance(std::uint32_t a, std::uint32_t b) {
        // Adds up the differences of red, green and blue: 0xff8000 and 0xf08010 are 15 + 0 + 16 =
        // 31 apart, and black and white 765. The channels are cast to int because an unsigned
        // difference would wrap round instead of going negative.
        int sum = 0;
        for (int shift : {16, 8, 0}) {
            sum += std::abs(static_cast<int>((a >> shift) & 0xff) -
                            static_cast<int>((b >> shift) & 0xff));
        }
        return sum;
    }
};

TEST_F(MakeUpCamera, TheCameraWaitsForAFinishedColourAndAPhotoUsesItUp) {
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "nothing finished";
    // Rubbed over dummy1 here, while the table of tool uses has dummy2 for the lashes: either
    // eye's zone counts for this tool.
    choose(cat::lashes, 4);
    pickUp("eyeLiner");
    rubOn("dummy1", 120);
    device.touchUp();
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "half rubbed in";

    // Past the tool's 0.4 s rest. 120 moves before and 91 after make the 211 that finish the
    // lashes.
    device.advance(0.5);
    pickUp("eyeLiner");
    rubOn("dummy1", 91);
    device.touchUp();
    // Time for the bride to react and finish her dance; until then the tap would do nothing.
    device.advance(4.6);
    device.tap("cameraButton");
    ASSERT_EQ(pendingPhotos(), 1u);
    EXPECT_FALSE(visible("girlBtns"));
    photoDone();
    EXPECT_TRUE(visible("girlBtns"));
    // With no new colour finished since the photo, the camera must refuse, although the lashes are
    // still on.
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "a photo takes the offer away";
}

TEST_F(MakeUpCamera, APhotoShowsAHalfRubbedColourPalerThanAFinishedOne) {
    // Stones need no rubbing: choosing them is enough for the camera to be offered. That allows a
    // photo of the cheek before any blush is on it.
    choose(cat::stones, 1);
    device.advance(2);
    // The same point is read in all three photos, and the same stones are on in each, so the blush
    // is what makes the difference.
    const engine::Vec2 cheek = inLayer(centreOf("dummy4")) + engine::Vec2{-70, 0};
    const std::uint32_t skin = [&] {
        device.tap("cameraButton");
        photoDone();
        return photoPixel(cheek);
    }();
    choose(cat::blush, 5);
    pickUp("foam");
    // 105 of 211 moves leave the blush at opacity 105 of 255, about two fifths.
    rubOn("dummy4", 105);
    device.touchUp();
    device.advance(0.5);
    // The last photo used up the offer and a half-rubbed colour doesn't bring it back, so the
    // stones are chosen again to get the camera.
    choose(cat::stones, 1);
    device.advance(0.6);
    device.tap("cameraButton");
    photoDone();
    const std::uint32_t half = photoPixel(cheek);

    choose(cat::blush, 5);
    pickUp("foam");
    // 211 moves are enough whether or not the earlier 105 still count, as moves beyond completion
    // change nothing.
    rubOn("dummy4", 211);
    device.touchUp();
    device.advance(4.6);
    device.tap("cameraButton");
    photoDone();
    const std::uint32_t full = photoPixel(cheek);
    // The photo veils everything alike, so the colours are compared with one another.
    EXPECT_GT(distance(full, skin), 120) << "the finished colour shows";
    // Half-rubbed has to differ from both ends: a colour that jumped straight to full would fail
    // here, and one that stayed hidden until completion would fail the check below.
    EXPECT_GT(distance(half, full), 40) << "half rubbed: paler";
    EXPECT_GT(distance(half, skin), 40) << "but there";
}

using MakeUpLeaving = MakeUpTest;

TEST_F(MakeUpLeaving, NextStoresTheCakeFlagWithNoMakeUpAndAsksForAnInterstitial) {
    // Set to false first, so that the true read below can only come from the tap. The read also
    // falls back to false, so a missing entry would fail too.
    settings().setBool("enableCakeMaking", false);
    const std::size_t sent = sentMark();
    device.tap("nextButton");
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), 1);
    EXPECT_TRUE(settings().getBool("enableCakeMaking", false));
    reach("GamePlaySceneCake");
}

TEST_F(MakeUpLeaving, HomeStopsTheIdleVoiceThenGoesToTheHub) {
    engine::Node* scene = device.layer();
    // Without this the check for zero actions below would prove nothing, as it would also pass for
    // a scene that never ran any.
    ASSERT_GT(scene->runningActions(), 0u) << "the idle voice loop runs";
    device.tap("homeButton");
    // Checked right after the tap and before waiting for the hub, since `scene` points to the
    // layer that is being left.
    EXPECT_EQ(scene->runningActions(), 0u);
    reach("GamePlaySceneSelection");
}

}  // namespace
}  // namespace gametest::makeup
