#include "engine/assets/Textures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Color4;
using engine::Size;

// The engine tests' package: manifest pictures under "pictures/" and "items/", one real PNG.
class TexturesTest : public ::testing::Test {
  protected:
    engine::Textures& textures() { return test->textures(); }
    const std::vector<engine::Fault>& faults() { return test->faults().all(); }

    enginetest::TestEngine test;
};

TEST_F(TexturesTest, AManifestPictureHasItsSizeAndColour) {
    auto bg = textures().get("pictures/bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path(), "pictures/bg.png");
    EXPECT_EQ(bg->size(), (Size{960, 640}));
    EXPECT_FALSE(bg->hasPixels());
    EXPECT_EQ(bg->color(), (Color4{0x20, 0x30, 0x40, 255}));
    EXPECT_EQ(bg->sample(0.5, 0.5), bg->color());
    EXPECT_TRUE(faults().empty());
}

TEST_F(TexturesTest, AutoColoursComeFromTheResolvedPath) {
    test->files().addSearchPath("items");
    auto item = textures().get("7.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->path(), "items/7.png");
    EXPECT_EQ(item->size(), (Size{64, 64}));
    EXPECT_EQ(item->color(), engine::colorForPath("items/7.png"));
}

TEST_F(TexturesTest, NamesOfOnePathShareOneCachedTexture) {
    test->files().addSearchPath("pictures");
    auto byPath = textures().get("pictures/lock.png");
    auto byName = textures().get("lock.png");
    EXPECT_EQ(byPath, byName);
    EXPECT_EQ(textures().get("lock.png"), byPath);
    EXPECT_EQ(textures().cached(), 1u);
}

TEST_F(TexturesTest, ARealPngBeatsTheManifestEntryOfItsPath) {
    auto real = textures().get("pictures/real.png");
    ASSERT_NE(real, nullptr);
    ASSERT_TRUE(real->hasPixels());
    EXPECT_EQ(real->size(), (Size{4, 2})) << "the manifest says 99x99";
    // The file's rows, top first: red green blue white(alpha 128) / black yellow cyan magenta.
    struct Probe {
        double u, v;
        Color4 expected;
    };
    const Probe probes[] = {
        {0.0, 1.0, {255, 0, 0, 255}},       {0.3, 0.9, {0, 255, 0, 255}},
        {0.99, 0.99, {255, 255, 255, 128}}, {0.0, 0.0, {0, 0, 0, 255}},
        {0.3, 0.2, {255, 255, 0, 255}},     {1.0, 0.0, {255, 0, 255, 255}},
        {-1.0, 2.0, {255, 0, 0, 255}},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(real->sample(probe.u, probe.v), probe.expected) << probe.u << ", " << probe.v;
    }
}

TEST_F(TexturesTest, AnUnreadablePngIsAFaultAndItsManifestEntryStandsIn) {
    auto corrupt = textures().get("pictures/corrupt.png");
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "picture");
    EXPECT_EQ(faults()[0].what, "pictures/corrupt.png");
    EXPECT_NE(faults()[0].detail.find("not a readable PNG"), std::string::npos);
    ASSERT_NE(corrupt, nullptr);
    EXPECT_EQ(corrupt->size(), (Size{12, 12}));
}

TEST_F(TexturesTest, AMissingPictureIsReportedOnceWithItsLookup) {
    test->files().addSearchPath("pictures");
    EXPECT_EQ(textures().get("none.png"), nullptr);
    EXPECT_EQ(textures().get("none.png"), nullptr);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "picture");
    EXPECT_EQ(faults()[0].what, "none.png");
    EXPECT_EQ(faults()[0].lookedIn, "none.png, pictures/none.png");
    EXPECT_EQ(textures().get("../pictures.txt"), nullptr) << "outside the package";
}

TEST_F(TexturesTest, AskingWhetherAPictureExistsIsNeverAFault) {
    test->files().addSearchPath("pictures");
    EXPECT_TRUE(textures().exists("pictures/bg.png"));
    EXPECT_TRUE(textures().exists("bg.png")) << "found through the search path";
    EXPECT_FALSE(textures().exists("none.png"));
    EXPECT_FALSE(textures().exists("../pictures.txt")) << "outside the package";
    EXPECT_TRUE(faults().empty());
    EXPECT_EQ(textures().cached(), 0u) << "asking loads nothing";
    auto bg = textures().get("bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path(), "pictures/bg.png");
}

TEST_F(TexturesTest, RemoveUnusedKeepsWhatASpriteOrACallerHolds) {
    auto held = textures().get("pictures/bg.png");
    auto sprite = engine::Sprite::create(test.engine(), "pictures/bar.png");
    std::weak_ptr<const engine::Texture> dropped = textures().get("pictures/lock.png");
    ASSERT_EQ(textures().cached(), 3u);

    textures().removeUnused();
    EXPECT_EQ(textures().cached(), 2u);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(textures().get("pictures/bg.png"), held);
    EXPECT_EQ(textures().get("pictures/bar.png").get(), sprite->texture());

    sprite.reset();
    held.reset();
    textures().removeUnused();
    EXPECT_EQ(textures().cached(), 0u);
    EXPECT_NE(textures().get("pictures/lock.png"), nullptr) << "comes back when asked again";
}

TEST_F(TexturesTest, APictureInTheWritableFolderIsReadAfreshEachTime) {
    const std::string photo = (test.platform().writableFolder() / "GalleryImageName.png").string();
    EXPECT_EQ(textures().get(photo), nullptr);
    EXPECT_EQ(faults().size(), 1u);

    ASSERT_TRUE(engine::writePng(photo, 1, 1, {255, 0, 0, 255}));
    auto first = textures().get(photo);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sample(0.5, 0.5), (Color4{255, 0, 0, 255}));

    ASSERT_TRUE(engine::writePng(photo, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}));
    auto second = textures().get(photo);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), (Size{2, 1})) << "a second photo replaces the first";
    EXPECT_EQ(second->sample(0.5, 0.5), (Color4{0, 0, 255, 255}));
}

}  // namespace
