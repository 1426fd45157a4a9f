// Particles in the picture of the screen: each in its emitter's place in the drawing order,
// covering what is below or adding its light to it, as its file says.
#include <gtest/gtest.h>

#include <optional>

#include "engine/capture/Capture.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/ScreenPixels.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using enginetest::Pixel;
using enginetest::pixelAt;

// The screen is opaque: every pixel's alpha is 255.
constexpr Pixel kBackground{0x20, 0x30, 0x40, 255};  // pictures/bg.png of the test package
constexpr Pixel kBar{0x00, 0xff, 0x00, 255};         // pictures/bar.png

struct Drawing {
    const char* file;
    std::optional<int> barZ;  // a bar across the particle, above or below the emitter (z 0)
    Pixel centre;
};

void PrintTo(const Drawing& d, std::ostream* out) {
    *out << d.file << (d.barZ ? " with a bar at z " + std::to_string(*d.barZ) : "");
}

class ParticleDrawing : public ::testing::TestWithParam<Drawing> {};

// The paint file's particle is an opaque red square of 20 points, the glow's a square of the
// same size adding #800000; both stay at the emitter.
TEST_P(ParticleDrawing, TheSquareIsDrawnInItsEmittersPlace) {
    const Drawing& d = GetParam();
    enginetest::TestEngine run;
    auto owned = engine::Scene::create(run.engine(), {.sceneClass = "Shot", .withPhysics = false});
    engine::Scene* scene = owned.get();
    run->director().runFirst(std::move(owned));
    scene->addChild(engine::Sprite::create(run.engine(), "pictures/bg.png"), -5)
        ->setPosition({480, 320});
    if (d.barZ) {
        scene->addChild(engine::Sprite::create(run.engine(), "pictures/bar.png"), *d.barZ)
            ->setPosition({300, 200});
    }
    scene->addChild(engine::ParticleEffect::create(run.engine(), d.file))->setPosition({300, 200});
    run.frames(1);

    const engine::Image image = engine::renderScene(run.engine());
    EXPECT_EQ(pixelAt(image, {300, 200}), d.centre);
    EXPECT_EQ(pixelAt(image, {308, 208}), d.centre) << "inside the square";
    EXPECT_EQ(pixelAt(image, {300, 213}), kBackground) << "above the square and the bar";
    EXPECT_EQ(run->faults().all().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParticleDrawing,
    ::testing::Values(Drawing{"particles/paint.plist", std::nullopt, {255, 0, 0, 255}},
                      Drawing{"particles/glow.plist", std::nullopt, {0xa0, 0x30, 0x40, 255}},
                      Drawing{"particles/paint.plist", 1, kBar},
                      Drawing{"particles/paint.plist", -1, {255, 0, 0, 255}},
                      Drawing{"particles/glow.plist", -1, {0x80, 0xff, 0x00, 255}}));

}  // namespace
