// Photos in the writable folder as textures: read as their file's bytes, decoded when drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Png.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Color4;

class PhotoTexture : public ::testing::Test {
  protected:
    engine::Textures& textures() { return test->textures(); }
    std::string photo() {
        return (test.platform().writableFolder() / "GalleryImageName.png").string();
    }

    enginetest::TestEngine test;
};

// The game rewrites the same file for every photo: a preview read before the next photo was
// written keeps showing its own photo, however late it is first drawn.
TEST_F(PhotoTexture, ShowsThePixelsTheFileHadWhenItWasRead) {
    ASSERT_TRUE(engine::writePng(photo(), 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));
    auto first = textures().get(photo());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(engine::writePng(photo(), 2, 1, {0, 255, 0, 255, 9, 9, 9, 255}));

    EXPECT_TRUE(first->hasPixels());
    EXPECT_EQ(first->sample(0.25, 0.5), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(first->sample(0.75, 0.5), (Color4{0, 0, 255, 255}));
    EXPECT_EQ(textures().get(photo())->sample(0.75, 0.5), (Color4{9, 9, 9, 255}));
}

// A file whose header reads but whose pixels do not (cut short) gives a picture of its size
// that draws nothing, rather than garbage.
TEST_F(PhotoTexture, APhotoWhosePixelsCannotBeDecodedIsTransparent) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(i * 7), 255});
    }
    ASSERT_TRUE(engine::writePng(photo(), 64, 64, rgba));
    std::filesystem::resize_file(photo(), std::filesystem::file_size(photo()) / 2);

    auto cut = textures().get(photo());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->size(), (engine::Size{64, 64}));
    EXPECT_EQ(cut->sample(0.5, 0.5), (Color4{0, 0, 0, 0}));
    EXPECT_EQ(cut->sample(0.01, 0.99), (Color4{0, 0, 0, 0}));
}

}  // namespace
