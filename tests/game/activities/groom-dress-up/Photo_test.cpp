// The groom's camera: offered by the first choice of any category, used up by a photo that
// hides the buttons' panel and the column; the photo shows the dressed groom.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"

namespace gametest {
namespace {

// Follows the camera's offer through its cycle: a choice starts the pulse and arms the button, a
// tap leaves a photo pending, and finishing the photo brings the controls back and disarms the
// camera. The gap between the tap and finishPhoto matters, as only then can the hidden controls be
// observed. The preview has to be closed before the scene is used again.
constexpr const char* kControls[] = {"girlBtns", "homeButton", "nextButton", "cameraButton",
                                     "soundMenu"};

class GroomPhoto : public GroomTest {
  protected:
    void SetUp() override {
        GroomTest::SetUp();
        buttonsAlive();
    }
    std::size_t pendingPhotos() const { return device.engine().capture().pending(); }
    // The camera's largest scale over the next second.
    double cameraPeak() {
        // Each frame is sampled because a pulse may be back at 1 when the second ends. Calling
        // this also moves the scene on by that second.
        double peak = 0;
        for (int frame = 0; frame < 60; ++frame) {
            device.frames(1);
            peak = std::max(peak, device.node("cameraButton")->scaleX());
        }
        return peak;
    }
};

class FirstChoice : public GroomPhoto, public ::testing::WithParamInterface<int> {};

TEST_P(FirstChoice, OffersTheCameraAndAPhotoHidesThePanelAndTheColumnWhileItIsTaken) {
    const int category = GetParam();
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "nothing chosen yet";
    EXPECT_DOUBLE_EQ(cameraPeak(), 1.0) << "no pulse before a choice";

    choose(category, 4);
    EXPECT_GT(cameraPeak(), 1.05) << "the camera pulses";
    device.tap("cameraButton");
    ASSERT_EQ(pendingPhotos(), 1u);
    for (const char* control : kControls) {
        EXPECT_FALSE(visible(control)) << control;
    }
    finishPhoto();
    for (const char* control : kControls) {
        EXPECT_TRUE(visible(control)) << control;
    }
    EXPECT_DOUBLE_EQ(cameraPeak(), 1.0) << "the photo ends the pulse";
    device.tap("previewClose");
    device.advance(0.6);
    device.tap("cameraButton");
    EXPECT_EQ(pendingPhotos(), 0u) << "a photo takes the offer away";
}

// Range leaves out its end, so the categories are 0 to 5.
INSTANTIATE_TEST_SUITE_P(EveryCategory, FirstChoice, ::testing::Range(0, 6));

TEST_F(GroomPhoto, ThePhotoShowsTheShirtAndTrousersTheGroomWears) {
    const char* const worn[] = {"upperDressBone/upperDress", "rightlegBone/rightPent"};
    std::vector<std::vector<std::uint32_t>> photos;
    // The package test holds any two items of a category clearly apart in colour, so these two
    // must give different pixels.
    for (int item : {3, 8}) {
        choose(1, item);
        // The piece needs this time to land before the next category button reacts.
        device.advance(0.6);
        choose(2, item);
        device.advance(0.6);
        device.tap("cameraButton");
        finishPhoto();
        std::vector<std::uint32_t> pixels;
        for (const char* path : worn) {
            // Photo pixels are looked up in the scene's own coordinates, while centreOf gives a
            // point on the screen.
            pixels.push_back(photoPixel(device.layer()->toLocal(centreOf(path))));
        }
        photos.push_back(pixels);
        device.tap("previewClose");
        device.advance(0.6);
    }
    for (std::size_t part = 0; part < std::size(worn); ++part) {
        // Shirt and trousers are compared separately, so a change in one cannot hide a stale
        // other.
        EXPECT_NE(photos[0][part], photos[1][part]) << worn[part];
    }
}

}  // namespace
}  // namespace gametest
