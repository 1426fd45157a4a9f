// Particles in the picture of the screen: each in its emitter's place in the drawing order,
// covering what is below or adding its light to it, as its file says.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/capture/Capture.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Vec2;

struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& out, Rgb p) {
        return out << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
    }
};

// The pixel under a design point (960 × 640, y up) of the screen's picture.
Rgb pixelAt(const engine::Image& image, Vec2 design) {
    const int column = static_cast<int>(std::floor(design.x * image.width / 960.0));
    const int row = static_cast<int>(std::floor(image.height - design.y * image.height / 640.0));
    const std::uint8_t* p =
        image.rgba.data() + (static_cast<std::size_t>(row) * image.width + column) * 4;
    return {p[0], p[1], p[2]};
}

constexpr Rgb kBackground{0x20, 0x30, 0x40};  // pictures/bg.png of the test package
constexpr Rgb kBar{0x00, 0xff, 0x00};         // pictures/bar.png

struct Drawing {
    const char* file;
    std::optional<int> barZ;  // a bar across the particle, above or below the emitter (z 0)
    Rgb centre;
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
    ::testing::Values(Drawing{"particles/paint.plist", std::nullopt, {255, 0, 0}},
                      Drawing{"particles/glow.plist", std::nullopt, {0xa0, 0x30, 0x40}},
                      Drawing{"particles/paint.plist", 1, kBar},
                      Drawing{"particles/paint.plist", -1, {255, 0, 0}},
                      Drawing{"particles/glow.plist", -1, {0x80, 0xff, 0x00}}));

}  // namespace
