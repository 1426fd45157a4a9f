// The cake in a photo: each part of the twelve of a kind looks different, so the photo shows
// the cake that was built.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/cake/CakeFixture.hpp"
#include "game/support/ItemColours.hpp"

namespace gametest {
namespace {

class CakePhoto : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
    // Takes a photo and reads its pixels at points of the layer.
    std::vector<std::uint32_t> photograph(std::initializer_list<engine::Vec2> layerPoints) {
        device.tap("cameraButton");
        EXPECT_EQ(pendingPhotos(), 1u);
        finishPhoto();
        device.tap("previewClose");
        device.advance(0.6);
        std::vector<std::uint32_t> pixels;
        for (engine::Vec2 point : layerPoints) {
            pixels.push_back(photoPixel(point));
        }
        return pixels;
    }
};

TEST_F(CakePhoto, ThePhotoShowsTheCakeBaseAndTheBeltThatWerePlaced) {
    const engine::Vec2 base{474, 230};
    const engine::Vec2 belt{474, 348};
    std::vector<std::vector<std::uint32_t>> photos;
    for (int item : {3, 4}) {
        place(0, item);
        place(2, item);
        device.advance(0.3);
        photos.push_back(photograph({base, belt}));
    }
    EXPECT_NE(photos[0][0], photos[1][0]) << "cake bases 3 and 4";
    EXPECT_NE(photos[0][1], photos[1][1]) << "belts 3 and 4";
    EXPECT_NE(photos[0][0], photos[0][1]) << "the belt stands out from the cake";
}

TEST_F(CakePhoto, EveryFolderGivesItsTwelveItemsClearlyDifferentPictures) {
    const char* const folders[] = {
        "cake/smallCake1/",   "cake/smallKnife/",      "cake/smallBelt/",
        "cake/smallFlowers/", "cake/smallDecoration/", "cake/smallTexture/",
        "cake/cake1/",        "cake/cake2/",           "cake/belt/",
        "cake/flowers/",      "cake/decoration/",      "cake/texture/"};
    expectTwelveClearlyDifferent(device.engine(), folders);
}

}  // namespace
}  // namespace gametest
