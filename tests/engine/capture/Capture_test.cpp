/*
 * Checks the pixels the renderer draws and the way a photo of them reaches a PNG file and its
 * completion callback. CaptureTest shows a 960×640 design on a 1920×1080 screen, so a point is 2
 * pixels wide and 1.6875 high; tests place sprites in points from the bottom left and look pixels
 * up with pixelAt in the same points. A capture is asked for first and answered only when a later
 * frame runs, while renderScene gives its image at once. PinnedPixels, at the end, compares hashes
 * of one busy scene drawn whole and in bands.
 */
#include "engine/capture/Capture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/View.hpp"
#include "engine/assets/Files.hpp"
#include "engine/assets/Png.hpp"
#include "engine/core/Journal.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/ChildProcess.hpp"
#include "engine/support/ScreenPixels.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Image;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

using enginetest::Pixel;
using enginetest::pixelAt;

// Black is also what the tests expect wherever nothing is drawn.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// An engine with a running scene on a 1920×1080 screen and a few plain-colour pictures.
class CaptureTest : public ::testing::Test {
  protected:
    CaptureTest() {
        auto view = std::make_unique<engine::View>("capture", engine::Size{1920, 1080});
        view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
        engine().setView(std::move(view));
        auto owned = engine::Scene::create(engine(), {.sceneClass = "Shot", .withPhysics = false});
        // Taken before the move below, which hands the scene to the director and leaves owned
        // empty.
        scene = owned.get();
        engine().director().runFirst(std::move(owned));
    }

    engine::Engine& engine() { return run.engine(); }

    // The parent takes ownership; the returned pointer is only for further set-up. Positions are
    // in the parent's own space, and z below 0 puts the child under its parent.
    Sprite* addSprite(Node& parent, const char* picture, Vec2 position, int z = 0) {
        Sprite* sprite = parent.addChild(Sprite::create(engine(), picture), z);
        sprite->setPosition(position);
        return sprite;
    }

    // The pictures are plain colours of a given size in points. "glass.png" has an alpha of 0x80,
    // 128 of 255.
    enginetest::TestEngine run{{.package = std::nullopt,
                                .pictures = "red.png 100x50 #ff0000\n"
                                            "blue.png 40x40 #0000ff\n"
                                            "green.png 20x20 #00ff00\n"
                                            "glass.png 20x20 #0000ff80\n"
                                            "white.png 960x640 #ffffff\n",
                                .strict = true}};
    engine::Scene* scene = nullptr;
};

TEST_F(CaptureTest, WritesAPngOfTheScreenShowingTheSceneOneFrameLater) {
    Sprite* red = addSprite(*scene, "red.png", {100, 100});
    // With its lower left corner as anchor, the 100×50 picture covers x 100 to 200 and y 100 to
    // 150, so (150, 125) is inside and (150, 160) just above.
    red->setAnchor({0, 0});
    // Doubled and turned by 45°: a diamond reaching 56.6 points from its centre.
    Sprite* blue = addSprite(*scene, "blue.png", {600, 400});
    blue->setScale(2);
    blue->setRotation(45);
    std::vector<std::pair<bool, std::string>> completions;

    engine().capture().captureScreen(
        "shot.png", [&](bool ok, const std::string& path) { completions.emplace_back(ok, path); });
    // The completion must not run inside captureScreen itself.
    EXPECT_THAT(completions, ::testing::IsEmpty());
    run.frames(1);

    const std::string expected = (run.platform().writableFolder() / "shot.png").string();
    ASSERT_THAT(completions, ::testing::ElementsAre(std::pair{true, expected}));
    Image png;
    ASSERT_TRUE(engine::readPng(expected, png.width, png.height, png.rgba));
    EXPECT_EQ(png.width, 1920);
    EXPECT_EQ(png.height, 1080);
    // Nothing in the scene has changed since the photo, so a fresh render must match it byte for
    // byte.
    EXPECT_EQ(png.rgba, engine::renderScene(engine()).rgba) << "the file holds the drawn pixels";
    EXPECT_EQ(pixelAt(png, {150, 125}), kRed);
    EXPECT_EQ(pixelAt(png, {150, 160}), kBlack);
    EXPECT_EQ(pixelAt(png, {600, 400}), kBlue);
    EXPECT_EQ(pixelAt(png, {600, 450}), kBlue) << "a corner of the turned square";
    // 35 points off the centre both ways: 35 + 35 = 70 is beyond the diamond's 56.6, though an
    // upright square would reach 40 each way.
    EXPECT_EQ(pixelAt(png, {635, 435}), kBlack) << "inside the square had it not turned";
    EXPECT_EQ(pixelAt(png, {10, 630}), kBlack);
    run.frames(3);
    // Later frames must not call the completion again.
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(CaptureTest, AFolderThatCannotBeWrittenGivesFailureOnALaterFrame) {
    std::filesystem::remove_all(run.platform().writableFolder());
    bool called = false;
    // Starts as true so that only the callback can make the last check pass.
    bool succeeded = true;
    engine().capture().captureScreen("shot.png", [&](bool ok, const std::string&) {
        called = true;
        succeeded = ok;
    });
    EXPECT_FALSE(called);
    run.frames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
    const engine::JournalEntry& entry = engine().journal().entries().back();
    EXPECT_EQ(entry.event, "photo written");
    // field() is a pointer here, so it is checked before it is read through.
    ASSERT_NE(entry.field("ok"), nullptr);
    EXPECT_EQ(*entry.field("ok"), "false");
}

// A disk that fills up in the middle of the next photo: the file is still the previous photo,
// whole, and the capture says it failed.
TEST_F(CaptureTest, APhotoCutShortByAFullDiskLeavesThePreviousOneAndFails) {
    addSprite(*scene, "white.png", {480, 320});
    engine().capture().captureScreen("shot.png", nullptr);
    run.frames(1);
    const std::filesystem::path file = run.platform().writableFolder() / "shot.png";
    const std::optional<std::string> before = engine::readWholeFile(file);
    // If the first photo had failed, both reads would be empty and the comparison at the end would
    // pass for nothing.
    ASSERT_TRUE(before && !before->empty());
    // Changes the scene, so that a new photo wrongly put in place would differ from the old one.
    addSprite(*scene, "red.png", {480, 320});

    // Runs in a child process, so the file size limit does not stay on the test process. The
    // returned outcome comes back as the exit status: 0 means the capture reported failure.
    const enginetest::ChildEnd end = enginetest::inChild([&] {
        enginetest::limitFileSize(100);
        int outcome = 1;  // no answer
        engine().capture().captureScreen(
            "shot.png", [&](bool ok, const std::string&) { outcome = ok ? 2 : 0; });
        run.frames(1);
        return outcome;
    });

    EXPECT_EQ(end.status, 0) << "1: no answer; 2: the capture said it succeeded";
    EXPECT_EQ(engine::readWholeFile(file), before) << "the previous photo is not as it was";
    // Counts the folder's entries: "shot.png" alone gives 1, and a leftover partial file would
    // make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the cut photo was left beside it";
}

TEST_F(CaptureTest, CompletionsWaitForAFrameAfterTheOneThatAskedForThem) {
    int calls = 0;
    engine().capture().captureScreen("a.png", [&](bool, const std::string&) {
        ++calls;
        // Asked for from inside a completion: due on the next frame, not this one.
        engine().capture().captureScreen("b.png", [&](bool, const std::string&) { ++calls; });
    });
    // Asks for delivery by hand with no frame run since the request: the photo is not due yet.
    engine().capture().deliver();
    EXPECT_EQ(calls, 0);
    run.frames(1);
    EXPECT_EQ(calls, 1);
    // The one still waiting is "b.png", asked for by the completion of "a.png".
    EXPECT_EQ(engine().capture().pending(), 1u);
    run.frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(CaptureTest, ParentTransformsPlaceTheirChildren) {
    // A layer shrunk towards the bottom edge, as for a banner.
    Node* layer = scene->addChild(std::make_unique<Node>(engine()));
    // Halves heights only. The red picture's bottom moves from y 200 to 100 and its height from 50
    // to 25, so it covers y 100 to 125.
    layer->setScale(1, 0.5);
    Sprite* red = addSprite(*layer, "red.png", {100, 200});
    red->setAnchor({0, 0});

    const Image image = engine::renderScene(engine());

    EXPECT_EQ(pixelAt(image, {150, 110}), kRed);
    // Would be red if the layer moved the picture without shrinking it; the next point, at y 210,
    // would be if the layer did nothing.
    EXPECT_EQ(pixelAt(image, {150, 140}), kBlack);
    EXPECT_EQ(pixelAt(image, {150, 210}), kBlack);
}

TEST_F(CaptureTest, ChildrenBelowZeroAreDrawnUnderTheirParent) {
    Sprite* under = addSprite(*scene, "red.png", {200, 300});
    // A child's position counts from its parent's lower left corner, so (50, 25) is the middle of
    // the 100×50 red picture. Both pairs overlap alike and differ only in z.
    addSprite(*under, "blue.png", {50, 25}, -1);
    Sprite* over = addSprite(*scene, "red.png", {600, 300});
    addSprite(*over, "blue.png", {50, 25}, 0);

    const Image image = engine::renderScene(engine());

    EXPECT_EQ(pixelAt(image, {200, 300}), kRed);
    EXPECT_EQ(pixelAt(image, {600, 300}), kBlue);
}

TEST_F(CaptureTest, HiddenSubtreesAreNotDrawn) {
    Sprite* hidden = addSprite(*scene, "red.png", {200, 300});
    hidden->setVisible(false);
    // The child itself stays visible; it must vanish because of its parent. The second pair does
    // the same with a parent that draws nothing.
    addSprite(*hidden, "blue.png", {50, 25});
    Node* hiddenParent = scene->addChild(std::make_unique<Node>(engine()));
    hiddenParent->setVisible(false);
    addSprite(*hiddenParent, "blue.png", {600, 300});

    const Image image = engine::renderScene(engine());

    EXPECT_EQ(pixelAt(image, {200, 300}), kBlack);
    EXPECT_EQ(pixelAt(image, {600, 300}), kBlack);
}

// For example, 128 and 128 give 255 · 128/255 · 128/255, about 64.
struct OpacityCase {
    int parent;
    int child;
    std::uint8_t green;  // 255 · parent/255 · child/255 over black
};

TEST_F(CaptureTest, OpacityIsTheProductOfTheNodeAndItsAncestors) {
    const OpacityCase cases[] = {
        {255, 255, 255}, {128, 255, 128}, {255, 51, 51}, {128, 128, 64}, {0, 255, 0}};
    double x = 50;
    for (const OpacityCase& row : cases) {
        Node* parent = scene->addChild(std::make_unique<Node>(engine()));
        parent->setOpacity(row.parent);
        addSprite(*parent, "green.png", {x, 50})->setOpacity(row.child);
        // Steps of 100 points keep the 20-point squares apart, so each is blended over plain
        // black.
        x += 100;
    }

    const Image image = engine::renderScene(engine());

    x = 50;
    for (const OpacityCase& row : cases) {
        const Pixel pixel = pixelAt(image, {x, 50});
        // One step of tolerance leaves room for rounding in the two products.
        EXPECT_NEAR(pixel.g, row.green, 1) << "parent " << row.parent << ", child " << row.child;
        EXPECT_EQ(pixel.r, 0);
        EXPECT_EQ(pixel.a, 255);
        x += 100;
    }
}

TEST_F(CaptureTest, ThePicturesOwnAlphaBlendsOverWhatIsBelow) {
    Sprite* white = addSprite(*scene, "white.png", {480, 320});
    addSprite(*scene, "glass.png", {100, 100});
    // The white picture fills the design, so its own space matches the screen's and (500, 100) is
    // the same point in both.
    addSprite(*white, "glass.png", {500, 100})->setOpacity(128);

    const Image image = engine::renderScene(engine());

    // 0x80 of blue over white, then the same at half opacity.
    const Pixel glass = pixelAt(image, {100, 100});
    // 255 · (1 - 128/255) = 127 of the white's red is left. At opacity 128 the alpha falls to
    // about 64, which leaves 191 below. Blue is full in both layers and stays at 255.
    EXPECT_NEAR(glass.r, 127, 1);
    EXPECT_NEAR(glass.b, 255, 1);
    const Pixel faint = pixelAt(image, {500, 100});
    EXPECT_NEAR(faint.r, 191, 1);
    EXPECT_NEAR(faint.b, 255, 1);
    EXPECT_EQ(pixelAt(image, {800, 500}), kWhite);
}

// Every pixel whose centre lies clearly inside the turned sprite is drawn, and none clearly
// outside, whatever the angle: the sprite's edges land where its transform puts them.
TEST_F(CaptureTest, TurnedSpritesCoverExactlyThePixelsInsideThem) {
    Sprite* blue = addSprite(*scene, "blue.png", {300, 300});
    blue->setScale(1.7, 2.3);
    for (const double degrees : {0.0, 30.0, 45.0, 90.0, 137.0, 180.0, 271.5}) {
        blue->setRotation(degrees);
        const Image image = engine::renderScene(engine());
        // Takes a design point back into the picture's own 40×40 space, where being inside is a
        // plain range test at every angle and scale.
        const engine::Affine toLocal = blue->toWorldTransform().inverse();
        // Counts the pixels checked as inside, so a wrong transform or a window off the sprite
        // cannot pass by checking too few.
        int inside = 0;
        // The window holds the sprite at every angle: its centre is near column 600, row 574, and
        // its half diagonal of about 57 points is some 115 columns or 97 rows.
        for (int row = 380; row < 780; ++row) {
            for (int column = 450; column < 750; ++column) {
                // The centre of the pixel in design points. Rows count down from the top and
                // points up from the bottom, hence the 1080 minus.
                const Vec2 design{(column + 0.5) / 2, (1080 - (row + 0.5)) / 1.6875};
                const Vec2 local = toLocal.apply(design);
                // In the picture's own units. Pixels this close to an edge are left unchecked, as
                // rounding could put them on either side.
                const double margin = 0.01;
                const bool clearlyIn = local.x > margin && local.x < 40 - margin &&
                                       local.y > margin && local.y < 40 - margin;
                const bool clearlyOut = local.x < -margin || local.x > 40 + margin ||
                                        local.y < -margin || local.y > 40 + margin;
                const Pixel pixel = pixelAt(image, design);
                if (clearlyIn) {
                    ++inside;
                    ASSERT_EQ(pixel, kBlue) << degrees << "° at " << column << "," << row;
                } else if (clearlyOut) {
                    ASSERT_EQ(pixel, kBlack) << degrees << "° at " << column << "," << row;
                }
            }
        }
        // 68 × 92 points on a screen of 2 × 1.6875 pixels a point.
        EXPECT_NEAR(inside, 68 * 92 * 2 * 1.6875, 68 * 92 * 0.1) << degrees << "°";
    }
}

TEST(CaptureWithoutView, UsesThePlatformScreenSize) {
    enginetest::TestEngine run;
    // With no view set, the image takes its size from the platform's screen.
    run.platform().frame = {800, 480};
    const Image image = engine::renderScene(run.engine());
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.rgba.size(), 800u * 480u * 4u);
    // The alpha of the first pixel: the background is opaque even with no scene.
    EXPECT_EQ(image.rgba[3], 255);
}

}  // namespace

namespace pinned {

// FNV-1a over the pixels.
std::uint64_t hashOf(const Image& image) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : image.rgba) {
        // FNV-1a mixes in the byte before it multiplies; the product wraps at 64 bits, which
        // unsigned arithmetic defines.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// The renderer is made faster from time to time; what it draws must not move by one pixel.
// The scene mixes every case it draws: an opaque full-screen picture, a translucent one, plain
// and shaped pictures turned, scaled, mirrored, tinted, under a faded parent, partly off the
// screen; the hashes are those of the pixels before any speed-up.
class PinnedPixels : public ::testing::Test {
  protected:
    // The whole screen at once, or in bands of `bandRows` rows as a photo is drawn.
    Image draw(engine::Size screen, int bandRows = 0) {
        // A new engine for every call, so nothing kept from one drawing can affect the next.
        enginetest::TestEngine run{{.package = std::nullopt,
                                    .pictures = "bg.png 960x640 #336699\n"
                                                "veil.png 960x640 #ffd70030\n"
                                                "box.png 90x60 #cc3300\n"
                                                "glass.png 50x70 #00ff0080\n"
                                                "badge.png 80x80 auto badge\n"
                                                "sheer.png 120x90 #8000ff90 badge\n"
                                                "shape badge oval:dark 0.5,0.5,0.5,0.5\n"
                                                "shape badge oval 0.5,0.5,0.4,0.4\n"
                                                "shape badge tri:white 0.3,0.2,0.3,0.8,0.8,0.5\n"
                                                "shape badge line:clear 0,1,1,0,0.1\n",
                                    .strict = true}};
        engine::Engine& engine = run.engine();
        auto view = std::make_unique<engine::View>("pinned", screen);
        view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
        engine.setView(std::move(view));
        auto owned = engine::Scene::create(engine, {.sceneClass = "Pinned", .withPhysics = false});
        engine::Scene* scene = owned.get();
        engine.director().runFirst(std::move(owned));
        auto add = [&](Node& parent, const char* picture, Vec2 at) {
            Sprite* sprite = parent.addChild(Sprite::create(engine, picture), 0);
            sprite->setPosition(at);
            return sprite;
        };
        add(*scene, "bg.png", {480, 320});
        Node* group = scene->addChild(std::make_unique<Node>(engine));
        // Fades the boxes and badges added to the group below, while the glass and sheer pictures
        // go straight into the scene.
        group->setOpacity(180);
        group->setPosition({15, -7});
        for (int i = 0; i < 12; ++i) {
            const double x = 40 + i * 79.5;
            Sprite* box = add(*group, i % 2 ? "box.png" : "badge.png", {x, 120 + i * 37.25});
            box->setRotation(i * 31.7);
            // Widths run from 0.4 to 2.93 times; for i = 0, 3, 6 and 9 the negative height mirrors
            // the picture.
            box->setScale(0.4 + i * 0.23, i % 3 ? 1.1 : -0.8);
            // True for i = 1, 5 and 9, all odd, so the tint falls on "box.png".
            if (i % 4 == 1) {
                box->setColor({200, 120, 255});
            }
            add(*scene, i % 2 ? "glass.png" : "sheer.png", {x + 20, 520 - i * 11.5})
                ->setRotation(-i * 13.0);
        }
        // 80 points grow to 264 around (950, 630), well past the right and top edges.
        add(*scene, "badge.png", {950, 630})->setScale(3.3);
        // Added last, so the translucent veil blends over everything before it.
        add(*scene, "veil.png", {480, 320});
        if (bandRows == 0) {
            return engine::renderScene(engine);
        }
        const engine::SceneRows rows(engine);
        Image image{.width = rows.width(), .height = rows.height(), .rgba = {}};
        const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
        // Sized before any band is drawn, since each draw writes straight into its own rows of
        // this buffer.
        image.rgba.resize(stride * image.height);
        for (int first = 0; first < image.height; first += bandRows) {
            // The last band may be shorter: 1080 rows in bands of 7 end with one of 2 rows, and
            // drawing a full band there would write past the buffer.
            rows.draw(first, std::min(bandRows, image.height - first),
                      image.rgba.data() + stride * first);
        }
        return image;
    }
};

TEST_F(PinnedPixels, EveryCaseDrawsAsItDidBeforeTheSpeedUps) {
    // The three sizes scale the design differently: 2 by 1.6875, 1 by 1, and 1.33 by 1.125 pixels
    // a point. The values hold only for the exact scene in draw(), so changing it means new hashes
    // here and in the test below.
    EXPECT_EQ(hashOf(draw({1920, 1080})), 6565514600648182752ull);
    EXPECT_EQ(hashOf(draw({960, 640})), 3802419264306923757ull);
    EXPECT_EQ(hashOf(draw({1280, 720})), 4015872096080470573ull);
}

// A photo is drawn a band of rows at a time; no band edge may show.
TEST_F(PinnedPixels, BandsOfRowsDrawWhatTheWholeScreenDraws) {
    // From single rows up to 1079, which leaves one row for the second band; 7 does not divide
    // 1080 either, while every band but the last keeps its full height.
    for (const int bandRows : {1, 7, 32, 1079}) {
        EXPECT_EQ(hashOf(draw({1920, 1080}, bandRows)), 6565514600648182752ull)
            << bandRows << " rows a band";
    }
}

}  // namespace pinned
