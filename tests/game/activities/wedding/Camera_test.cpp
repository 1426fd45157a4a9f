// The wedding's camera: offered by each item put on the stage, by closing or saving a
// preview and by the finale; taken away by the tick and by each photo.
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

// Drives the wedding on a simulated device and judges the camera by the capture queue: a tap that
// leaves a capture pending took a photo, and any other tap did nothing. The tests ask through
// photo(), which really taps, so a true answer also spends the offer and opens a preview that
// later steps close or save. Moments are checked from both sides, a few frames before and after,
// with kFrame as one frame at 60 per second.
constexpr double kFrame = 1.0 / 60;

class WeddingCamera : public WeddingTest {
  protected:
    std::size_t pendingPhotos() const { return device.engine().capture().pending(); }
    // Taps the camera; true when a photo was taken, which is then finished.
    bool photo() {
        device.tap("cameraButton");
        if (pendingPhotos() == 0) {
            return false;
        }
        // Must be read while the capture is still pending, since the buttons are shown again once
        // it is done. With no photo the old value stays.
        buttonsInPhoto = visible("btns");
        // A capture left pending would make the next call report a photo that its tap never took.
        EXPECT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
        return true;
    }
    bool pulses() const { return node("cameraButton").runningActions() > 0; }

    // Starts true, so a test that expects false can pass only after a photo has written it.
    bool buttonsInPhoto = true;
};

TEST_F(WeddingCamera, EachItemOffersItAndEachPhotoTakesItAway) {
    decorationOpen();
    EXPECT_FALSE(photo()) << "nothing put on yet";
    for (int category : {0, 1, 2}) {
        apply(category, 4);
        EXPECT_TRUE(pulses());
        // Outlasts the 0.8 s an item needs to grow.
        device.advance(0.9);
        EXPECT_TRUE(photo()) << kStageItemNames[category];
        EXPECT_FALSE(buttonsInPhoto) << "the buttons are left out of the photo";
        EXPECT_TRUE(visible("btns"));
        EXPECT_FALSE(photo()) << "a photo uses the offer up";
        device.tap("previewClose");
        device.advance(0.6);
    }
}

TEST_F(WeddingCamera, ClosingThePreviewOffersItWhenTheSlideEnds) {
    decorationOpen();
    apply(0, 1);
    ASSERT_TRUE(photo());
    device.tap("previewClose");
    // Stops at 0.483 s, one frame short of the slide's 0.5 s; the two frames added below end at
    // 0.517 s.
    device.advance(0.5 - kFrame);
    EXPECT_FALSE(photo());
    device.advance(2 * kFrame);
    EXPECT_TRUE(pulses());
    EXPECT_TRUE(photo());
}

TEST_F(WeddingCamera, SavingThePreviewOffersIt1Point5SecondsAfterTheSave) {
    decorationOpen();
    apply(0, 1);
    ASSERT_TRUE(photo());
    const std::size_t sent = sentMark();
    device.tap("previewSave");
    ASSERT_TRUE(device.advanceUntil([&] { return countSent("savePhoto", sent) == 1; }, 1));
    // Counted from the moment the save was seen: 1.467 s is too early, and three frames later, at
    // 1.517 s, the offer is there.
    device.advance(1.5 - 2 * kFrame);
    EXPECT_FALSE(photo());
    device.advance(3 * kFrame);
    EXPECT_TRUE(photo());
}

TEST_F(WeddingCamera, TheTickTakesItAwayUntilAPreviewIsClosed) {
    decorationOpen();
    apply(2, 1);
    device.advance(0.9);
    // This photo leaves a preview open under the running ceremony, which is what the later close
    // needs.
    ASSERT_TRUE(photo());
    device.tap("tickBtn");
    EXPECT_FALSE(pulses());
    device.advance(3);
    EXPECT_FALSE(photo()) << "the ceremony has begun";
    device.tap("previewClose");
    device.advance(0.6);
    EXPECT_TRUE(photo()) << "closing the preview offers it again";
}

TEST_F(WeddingCamera, TheFinaleOffersItAndAPhotoDoesNotInterruptTheDance) {
    playTo(Stage::SecondCut);
    std::size_t mark = journalMark();
    act(Stage::SecondCut);
    waitForStage("finale", mark);
    device.advance(kFrame);
    EXPECT_TRUE(pulses());
    const double first = waitForStage("dance round", mark);
    device.advance(10);
    ASSERT_TRUE(photo());
    EXPECT_TRUE(timelineOf("charDance").playing()) << "the couple dances on";
    // A fresh mark makes the wait find the next round instead of the one already journalled. The
    // gap must still be a full 25.334 s although a photo was taken 10 s into it.
    mark = journalMark();
    EXPECT_NEAR(waitForStage("dance round", mark) - first, 25.334, 2 * kFrame);
}

}  // namespace
}  // namespace gametest
