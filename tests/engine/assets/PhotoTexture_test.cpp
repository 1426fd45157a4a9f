// Photos in the writable folder as textures: read as their file's bytes, decoded when drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/assets/Png.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/core/Faults.hpp"
#include "engine/support/PngFiles.hpp"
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

// A photo whose header says more pixels than a picture may have is refused from the header:
// no texture of its stated size (3.6 GB of pixels) is ever made.
TEST_F(PhotoTexture, APhotoTooLargeIsRefusedFromItsHeader) {
    ASSERT_TRUE(engine::writePng(photo(), 1, 1, {1, 2, 3, 255}));
    std::string png = *engine::readWholeFile(photo());
    std::ofstream(photo(), std::ios::binary) << enginetest::withStatedSize(png, 30000, 30000);

    EXPECT_EQ(textures().get(photo()), nullptr);
    ASSERT_EQ(test->faults().all().size(), 1u);
    EXPECT_NE(test->faults().all()[0].detail.find("30000x30000 pixels, larger than the 8192"),
              std::string::npos)
        << test->faults().all()[0].detail;
}

}  // namespace
