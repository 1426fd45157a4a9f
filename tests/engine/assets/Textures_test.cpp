/*
 * Drives the texture cache through a test engine and checks what a name turns into: a real PNG's
 * pixels, a flat colour from the picture manifest, a drawn shape, or null with a recorded fault.
 * Names are resolved through the search paths first, and the cache is keyed by the resolved path.
 * Textures are shared pointers, so who still holds one decides what removeUnused() drops. Drawn
 * shapes have a second, shorter life inside that: their pixels appear on first use and can be let
 * go while the texture itself stays cached. Many checks therefore depend on order, since a get()
 * or a sample changes what the next line sees.
 */
#include "engine/assets/Textures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/assets/Png.hpp"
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
    // A reference to the engine's own list, so a call made after a get() sees the faults that
    // get() recorded.
    const std::vector<engine::Fault>& faults() { return test->faults().all(); }

    // GoogleTest builds a new fixture for each test, so the cache, the faults and added search
    // paths do not carry over from one to the next.
    enginetest::TestEngine test;
};

TEST_F(TexturesTest, AManifestPictureHasItsSizeAndColour) {
    auto bg = textures().get("pictures/bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path(), "pictures/bg.png");
    EXPECT_EQ(bg->size(), (Size{960, 640}));
    // Without pixels the texture is one flat colour, and sample() answers with it.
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
    // The colour is derived from "items/7.png", not from the "7.png" that was asked for, so a
    // picture looks the same whichever name reaches it.
    EXPECT_EQ(item->color(), engine::colorForPath("items/7.png"));
}

TEST_F(TexturesTest, NamesOfOnePathShareOneCachedTexture) {
    test->files().addSearchPath("pictures");
    auto byPath = textures().get("pictures/lock.png");
    auto byName = textures().get("lock.png");
    // Compares pointers: both names must give the same object, not two equal ones.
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
    // u runs rightwards and v upwards, so v = 1 is the top row. For {0.3, 0.2}, 0.3 * 4 = 1.2 is
    // the second column and (1 - 0.2) * 2 = 1.6 the second row, which is yellow. Coordinates on or
    // past the edge are held to the nearest pixel: {1.0, 0.0} gives the last column of the bottom
    // row, and {-1.0, 2.0} the top left.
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
    // An ASSERT, because the lines below index the first fault and would read past the end of an
    // empty list.
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "picture");
    EXPECT_EQ(faults()[0].what, "pictures/corrupt.png");
    EXPECT_NE(faults()[0].detail.find("not a readable PNG"), std::string::npos);
    ASSERT_NE(corrupt, nullptr);
    EXPECT_EQ(corrupt->size(), (Size{12, 12}));
}

// A 67-byte file whose header says 30000x30000 is refused from its header, before its pixels
// would take memory, and its manifest entry stands in.
TEST_F(TexturesTest, APngTooLargeIsAFaultSayingItsSizeAndItsManifestEntryStandsIn) {
    auto huge = textures().get("pictures/huge.png");
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].what, "pictures/huge.png");
    EXPECT_NE(faults()[0].detail.find(
                  "huge.png: 30000x30000 pixels, larger than the 8192 a side a picture may have"),
              std::string::npos)
        << faults()[0].detail;
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->size(), (Size{12, 12}));
    EXPECT_EQ(huge->sample(0.5, 0.5), (Color4{0x44, 0x55, 0x66, 255}));
}

TEST_F(TexturesTest, AMissingPictureIsReportedOnceWithItsLookup) {
    test->files().addSearchPath("pictures");
    EXPECT_EQ(textures().get("none.png"), nullptr);
    // The second request still gives null but adds no fault, so a picture asked for on every frame
    // would not flood the list.
    EXPECT_EQ(textures().get("none.png"), nullptr);
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_EQ(faults()[0].kind, "picture");
    EXPECT_EQ(faults()[0].what, "none.png");
    // The places tried, in order: the name as given, then under each added search path.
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
    // Has to be checked before the get() below, which does load the picture.
    EXPECT_EQ(textures().cached(), 0u) << "asking loads nothing";
    auto bg = textures().get("bg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->path(), "pictures/bg.png");
}

TEST_F(TexturesTest, RemoveUnusedKeepsWhatASpriteOrACallerHolds) {
    auto held = textures().get("pictures/bg.png");
    auto sprite = engine::Sprite::create(test.engine(), "pictures/bar.png");
    // The shared pointer returned here dies with the statement, leaving the cache as the only
    // owner; the weak pointer watches without keeping the texture alive.
    std::weak_ptr<const engine::Texture> dropped = textures().get("pictures/lock.png");
    ASSERT_EQ(textures().cached(), 3u);

    textures().removeUnused();
    EXPECT_EQ(textures().cached(), 2u);
    EXPECT_TRUE(dropped.expired());
    // Getting the same object back shows that the entry survived, rather than being dropped and
    // loaded again.
    EXPECT_EQ(textures().get("pictures/bg.png"), held);
    EXPECT_EQ(textures().get("pictures/bar.png").get(), sprite->texture());

    // With both outside owners gone, the next removeUnused() is free to empty the cache. Releasing
    // only one of them would leave one entry.
    sprite.reset();
    held.reset();
    textures().removeUnused();
    EXPECT_EQ(textures().cached(), 0u);
    EXPECT_NE(textures().get("pictures/lock.png"), nullptr) << "comes back when asked again";
}

TEST_F(TexturesTest, APictureInTheWritableFolderIsReadAfreshEachTime) {
    const std::string photo = (test.platform().writableFolder() / "GalleryImageName.png").string();
    // Nothing has been written yet, so this is a miss with a fault. The miss must not be
    // remembered, or the get() after the first write would fail too.
    EXPECT_EQ(textures().get(photo), nullptr);
    EXPECT_EQ(faults().size(), 1u);

    ASSERT_TRUE(engine::writePng(photo, 1, 1, {255, 0, 0, 255}));
    auto first = textures().get(photo);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sample(0.5, 0.5), (Color4{255, 0, 0, 255}));

    // The new size tells the photos apart: a stale copy would still be 1x1. The first texture is
    // still held here, so even a living one must not be handed out again for this path.
    ASSERT_TRUE(engine::writePng(photo, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}));
    auto second = textures().get(photo);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), (Size{2, 1})) << "a second photo replaces the first";
    EXPECT_EQ(second->sample(0.5, 0.5), (Color4{0, 0, 255, 255}));
}

// A picture naming a shape that no line describes: the fault names the line that names it.
TEST(UndescribedShape, IsAFaultNamingTheManifestLineAndShowsAPlainBox) {
    enginetest::TestEngine run{{.package = std::nullopt,
                                .pictures = "# a door\nshape badge oval 0.5,0.5,0.5,0.5\n"
                                            "door.png 10x10 #112233 hinge\n",
                                .strict = false}};
    auto door = run->textures().get("door.png");
    ASSERT_EQ(run->faults().all().size(), 1u);
    const engine::Fault& fault = run->faults().all()[0];
    EXPECT_EQ(fault.kind, "shape");
    EXPECT_EQ(fault.what, "hinge");
    EXPECT_TRUE(fault.detail.ends_with(
        "pictures.txt:3: no line describes the shape door.png names; drawn as a plain box"))
        << fault.detail;
    ASSERT_NE(door, nullptr);
    // Sampled close to a corner, where a box has the picture's colour but an oval would be clear.
    EXPECT_EQ(door->sample(0.01, 0.01), (Color4{0x11, 0x22, 0x33, 255}));
}

// Shapes are drawn when first used, not when loaded; the pixels must be those of drawing the
// shape at once, in the picture's colour and at its pixel size, however the first use comes.
class ShapedTexturesTest : public ::testing::Test {
  protected:
    std::shared_ptr<const engine::Texture> badge() { return run->textures().get("badge.png"); }
    // The reference the lazy drawing is held to: the same shape drawn directly, past the texture
    // cache. The manifest's 25x10 becomes 50x20 pixels, two to a unit. An unknown shape gives an
    // empty vector, which cannot match a drawn picture.
    std::vector<std::uint8_t> drawnAtOnce() {
        const engine::Shape* shape = run->pictures().shape("badge");
        return shape ? engine::drawShape(*shape, kColour, 50, 20) : std::vector<std::uint8_t>{};
    }
    // Calling pixels() draws a shape that is not drawn yet, so this is itself a use. The bytes are
    // copied out, 4 * 50 * 20 = 4000 for the badge, because removeUnused() may let go of the
    // texture's own.
    static std::vector<std::uint8_t> pixelsOf(const engine::Texture& texture) {
        const std::uint8_t* pixels = texture.pixels();
        return {pixels, pixels + std::size_t{4} * texture.pixelWidth() * texture.pixelHeight()};
    }

    // The manifest's #c86432 in decimal: c8 is 200, 64 is 100 and 32 is 50.
    static constexpr Color4 kColour{200, 100, 50, 255};
    // The picture names its shape before the lines that describe it, which must work without a
    // fault. Pieces are drawn in the order listed, so later ones cover earlier ones. Their y runs
    // down from the top, against sample()'s v: v = 0.9 is y = 0.1, inside the white rectangle that
    // ends at 0.5.
    enginetest::TestEngine run{{.package = std::nullopt,
                                .pictures = "badge.png 25x10 #c86432 badge\n"
                                            "shape badge oval 0.5,0.5,0.5,0.5\n"
                                            "shape badge rect:white 0,0,0.4,0.5\n"
                                            "shape badge line:clear 0,1,1,1,0.2\n",
                                .strict = true}};
};

TEST_F(ShapedTexturesTest, AShapeIsDrawnOnFirstUseAsItWouldHaveBeenAtOnce) {
    // White at the top left, the colour in the middle, clear along the bottom edge (over the
    // oval: the last piece wins) and in the corners the oval leaves.
    struct FirstUse {
        const char* name;
        // Each entry is a different way to touch the pixels first. The lambdas capture nothing, so
        // they convert to plain function pointers.
        Color4 (*use)(const engine::Texture&);
        Color4 expected;
    };
    const FirstUse uses[] = {
        {"sample top left",
         [](const engine::Texture& t) { return t.sample(0.05, 0.9); },
         {255, 255, 255, 255}},
        {"sample middle", [](const engine::Texture& t) { return t.sample(0.5, 0.5); }, kColour},
        {"sample bottom edge",
         [](const engine::Texture& t) { return t.sample(0.5, 0.02); },
         {0, 0, 0, 0}},
        {"sample top right",
         [](const engine::Texture& t) { return t.sample(0.99, 0.99); },
         {0, 0, 0, 0}},
        {"first pixel",
         [](const engine::Texture& t) {
             const std::uint8_t* p = t.pixels();
             return Color4{p[0], p[1], p[2], p[3]};
         },
         {255, 255, 255, 255}},
    };
    const std::vector<std::uint8_t> expected = drawnAtOnce();
    // Also catches a shape that was not found, for which the reference would be empty.
    ASSERT_EQ(expected.size(), std::size_t{50} * 20 * 4);
    for (const FirstUse& first : uses) {
        SCOPED_TRACE(first.name);
        auto texture = badge();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->hasPixels()) << "the renderer must take it for a picture with pixels";
        // Must come before any sample() or pixels() call, either of which draws the shape.
        EXPECT_FALSE(texture->pixelsDrawn()) << "nothing is drawn at load";
        EXPECT_EQ(texture->pixelWidth(), 50);
        EXPECT_EQ(texture->pixelHeight(), 20);
        EXPECT_EQ(first.use(*texture), first.expected);
        EXPECT_TRUE(texture->pixelsDrawn());
        // Whichever way the first use came, the whole picture must be there, not just the pixel
        // that was asked for.
        EXPECT_EQ(pixelsOf(*texture), expected);
        // Letting go of the texture before emptying the cache drops its entry, so the next round
        // starts from a newly loaded, undrawn badge.
        texture.reset();
        run->textures().removeUnused();
    }
    EXPECT_TRUE(run->faults().all().empty());
}

// Pixels pile up where a scene changes or a photo is taken; emptying the cache lets go of
// a held shape's pixels, which come back the same on the next use. A real PNG cannot be
// drawn again and keeps its pixels.
TEST_F(ShapedTexturesTest, RemoveUnusedLetsGoOfDrawnShapesAndTheyComeBackTheSame) {
    auto held = badge();
    ASSERT_NE(held, nullptr);
    // This copy is also the first use, which is why the shape counts as drawn on the next line.
    const std::vector<std::uint8_t> first = pixelsOf(*held);
    ASSERT_TRUE(held->pixelsDrawn());

    run->textures().removeUnused();
    EXPECT_EQ(run->textures().get("badge.png"), held) << "still held, so still cached";
    // Checked after the get() above, so fetching a cached texture must not draw it either. Only
    // the pixels went; the object is the one still held.
    EXPECT_FALSE(held->pixelsDrawn());
    EXPECT_TRUE(held->hasPixels());
    EXPECT_EQ(held->sample(0.05, 0.9), (Color4{255, 255, 255, 255}));
    EXPECT_EQ(pixelsOf(*held), first);
    EXPECT_EQ(first, drawnAtOnce());
}

TEST_F(TexturesTest, RemoveUnusedKeepsThePixelsOfARealPng) {
    auto real = textures().get("pictures/real.png");
    ASSERT_NE(real, nullptr);
    textures().removeUnused();
    // True although nothing here has sampled the texture: a real PNG counts as drawn from the
    // start and stays so after the cache is emptied.
    EXPECT_TRUE(real->pixelsDrawn());
    EXPECT_EQ(real->sample(0.0, 1.0), (Color4{255, 0, 0, 255}));
}

}  // namespace
