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

namespace gametest {
namespace {

class CakePhoto : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
    // Takes a photo and reads its pixels at points of the layer.
    std::vector<std::uint32_t> photoPixels(std::initializer_list<engine::Vec2> layerPoints) {
        device.tap("cameraButton");
        EXPECT_EQ(pendingPhotos(), 1u);
        EXPECT_TRUE(device.advanceUntil([&] { return pendingPhotos() == 0; }, 1));
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        const auto file = device.writableFolder() / "GalleryImageName.png";
        EXPECT_TRUE(engine::readPng(file.string(), width, height, rgba));
        device.tap("previewClose");
        device.advance(0.6);
        std::vector<std::uint32_t> pixels;
        for (engine::Vec2 point : layerPoints) {
            const int x = static_cast<int>(point.x / 960 * width);
            const int y = static_cast<int>((640 - point.y) / 640 * height);
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            pixels.push_back(
                at + 3 < rgba.size() ? rgba[at] << 16 | rgba[at + 1] << 8 | rgba[at + 2] : 0);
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
        photos.push_back(photoPixels({base, belt}));
    }
    EXPECT_NE(photos[0][0], photos[1][0]) << "cake bases 3 and 4";
    EXPECT_NE(photos[0][1], photos[1][1]) << "belts 3 and 4";
    EXPECT_NE(photos[0][0], photos[0][1]) << "the belt stands out from the cake";
}

// A photo can tell the twelve items of a folder apart only if their pictures differ clearly:
// by at least an eighth of the range in one channel, a step plain to the eye.
TEST_F(CakePhoto, EveryFolderGivesItsTwelveItemsClearlyDifferentPictures) {
    constexpr int kClearStep = 32;
    auto apart = [](engine::Color4 a, engine::Color4 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >=
               kClearStep;
    };
    for (const char* folder :
         {"cake/smallCake1/", "cake/smallKnife/", "cake/smallBelt/", "cake/smallFlowers/",
          "cake/smallDecoration/", "cake/smallTexture/", "cake/cake1/", "cake/cake2/", "cake/belt/",
          "cake/flowers/", "cake/decoration/", "cake/texture/"}) {
        std::vector<engine::Color4> colours;
        for (int item = 1; item <= 12; ++item) {
            auto texture = device.engine().textures().get(folder + std::to_string(item) + ".png");
            ASSERT_NE(texture, nullptr) << folder << item;
            colours.push_back(texture->color());
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_TRUE(apart(colours[i], colours[j]))
                    << folder << " items " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace gametest
