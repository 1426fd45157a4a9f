// The photo preview stands at the same design points on every screen, its close and save
// buttons at the photo's lower corners, and a tap on either is the preview's alone.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/gown-design/GownFixture.hpp"

namespace gametest {
namespace {

// Screens of another shape than the design area, and one of its own shape.
const engine::Size kScreens[] = {{960, 640}, {1920, 1080}, {2400, 1080}};

std::string screenName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

// In the layer's space: the whole design area at scale 0.4 around its centre, and the two
// 40-point pictures at three times their size, 130 and 830 points into the photo, 70 up.
const engine::Rect kPreviewBox{{288, 192}, {384, 256}};
const engine::Rect kCloseBox{{316, 196}, {48, 48}};
const engine::Rect kSaveBox{{596, 196}, {48, 48}};

// A node's box in the layer's space.
engine::Rect layerBox(const engine::Node& layer, const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    const engine::Node& parent = *node.parent();
    const engine::Vec2 low = layer.toLocal(parent.toWorld(box.origin));
    const engine::Vec2 high = layer.toLocal(
        parent.toWorld({box.origin.x + box.size.width, box.origin.y + box.size.height}));
    return {low, {high.x - low.x, high.y - low.y}};
}

void expectBox(const engine::Rect& seen, const engine::Rect& wanted, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(seen.minX(), wanted.minX(), 1e-6);
    EXPECT_NEAR(seen.minY(), wanted.minY(), 1e-6);
    EXPECT_NEAR(seen.maxX(), wanted.maxX(), 1e-6);
    EXPECT_NEAR(seen.maxY(), wanted.maxY(), 1e-6);
}

// The preview and its buttons where the frame lays them out.
void expectPreviewInPlace(host::Device& device) {
    const engine::Node& layer = *device.layer();
    expectBox(layerBox(layer, *device.node("photoPreview")), kPreviewBox, "preview");
    expectBox(layerBox(layer, *device.node("previewClose")), kCloseBox, "close");
    expectBox(layerBox(layer, *device.node("previewSave")), kSaveBox, "save");
}

class PreviewOnScreen : public GameTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    PreviewOnScreen() : GameTest(gameDevice(GetParam())) {}
    // Taps the button where it stands; the only sound is the preview's click.
    void tapPreviewButton(const char* button) {
        const std::size_t sounds = audioMark();
        device.tap(button);
        EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
        device.advance(1);
        EXPECT_NEAR(device.node("photoPreview")->position().y, -400, 1e-9) << "slid away";
    }
};

TEST_P(PreviewOnScreen, ThePhotoAndItsButtonsStandAtTheSameDesignPoints) {
    toHub();
    toActivity("makeUp", "GamePlaySceneMakeUp");
    device.advance(0.1);
    photoInPreview();
    expectPreviewInPlace(device);
}

// The groom's grid of shirts stays open under the photo; close chooses none of them.
TEST_P(PreviewOnScreen, CloseOverTheGroomsGridChoosesNothing) {
    toHub();
    toActivity("groomDressup", "GamePlaySceneDressUp1");
    device.advance(1.6);
    device.tap("btn1");
    device.tap("shirtThumb2");
    device.advance(4);
    device.tap("btn1");
    ASSERT_TRUE(visible("shirtThumb3"));
    photoInPreview();
    expectPreviewInPlace(device);
    tapPreviewButton("previewClose");
    EXPECT_EQ(settings().getInt("shirt", -1), 1) << "still the shirt chosen before";
    EXPECT_FALSE(visible("selecShirt")) << "no shirt flies";
}

INSTANTIATE_TEST_SUITE_P(Screens, PreviewOnScreen, ::testing::ValuesIn(kScreens), screenName);

class GownPreviewOnScreen : public GownDesignTest,
                            public ::testing::WithParamInterface<engine::Size> {
  protected:
    GownPreviewOnScreen() : GownDesignTest(gameDevice(GetParam())) {}
};

// The gown design: close over the first category's panel, save over the category buttons.
TEST_P(GownPreviewOnScreen, CloseAndSaveOpenNoPanelAndChooseNoPiece) {
    struct Tap {
        int piece;
        const char* button;
    };
    for (const Tap& tap : {Tap{2, "previewClose"}, Tap{4, "previewSave"}}) {
        SCOPED_TRACE(tap.piece);
        choose(1, tap.piece);
        device.advance(6.2);  // the reaction's end offers the camera
        openCategory(1);
        ASSERT_TRUE(visible(thumbnail(1, 3)));
        device.tap("capture");
        ASSERT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
        const std::string animation = stage().currentAnimation();
        const int frame = stage().currentFrame();
        const std::size_t sounds = audioMark();
        expectPreviewInPlace(device);
        device.tap(tap.button);
        EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
        EXPECT_EQ(stage().currentAnimation(), animation) << "no panel opens";
        EXPECT_EQ(stage().currentFrame(), frame) << "no panel opens";
        EXPECT_FALSE(visible("selecItem1")) << "no piece flies";
        device.advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GownPreviewOnScreen, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
}  // namespace gametest
