// Sprites, particle effects, loading bars, layers and scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>

#include "engine/assets/Files.hpp"
#include "engine/core/Faults.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/LoadingBar.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Size;
using engine::Sprite;

// A sprite is a node: it is instanced by clone(), never copied.
static_assert(!std::is_copy_constructible_v<Sprite> && !std::is_copy_assignable_v<Sprite>);
// Moves are ruled out too, so a sprite stays at one address for its whole life.
static_assert(!std::is_move_constructible_v<Sprite> && !std::is_move_assignable_v<Sprite>);

// An engine description with two pictures, one a line: path, size and then a colour or "auto".
// Their sizes differ, so a content size tells which picture a sprite took it from.
enginetest::TestEngineDesc withPictures() {
    enginetest::TestEngineDesc desc;
    desc.pictures = "items/big.png 200x100 #ff0000\nitems/small.png 20x10 auto\n";
    return desc;
}

TEST(SpriteTest, TakesThePicturesSizeAndKeepsItWhenTheNextPictureIsMissing) {
    enginetest::TestEngine test(withPictures());
    auto sprite = Sprite::create(test.engine(), "items/big.png");
    EXPECT_EQ(sprite->contentSize(), (Size{200, 100}));
    EXPECT_EQ(sprite->anchor(), (engine::Vec2{0.5, 0.5}));
    ASSERT_NE(sprite->texture(), nullptr);

    sprite->setPicture("items/small.png");
    EXPECT_EQ(sprite->contentSize(), (Size{20, 10}));
    // The missing picture is still recorded by name, but the texture goes and the size of the last
    // good picture, 20 by 10, stays, so the node does not collapse.
    sprite->setPicture("items/gone.png");
    EXPECT_EQ(sprite->picture(), "items/gone.png");
    EXPECT_EQ(sprite->contentSize(), (Size{20, 10}));
    EXPECT_EQ(sprite->texture(), nullptr);

    ASSERT_EQ(test->faults().all().size(), 1u);
    EXPECT_EQ(test->faults().all()[0].kind, "picture");
    EXPECT_EQ(test->faults().all()[0].what, "items/gone.png");
}

TEST(SpriteTest, ACloneShowsTheSamePicture) {
    enginetest::TestEngine test(withPictures());
    auto sprite = Sprite::create(test.engine(), "items/big.png");
    // A size other than the picture's 200 by 100 shows that the clone takes over the sprite's
    // current size instead of reading it from the picture again.
    sprite->setContentSize({50, 50});
    auto copy = sprite->clone();
    auto* copied = dynamic_cast<Sprite*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->picture(), "items/big.png");
    // The same pointer: the clone shares the texture and does not load a second one.
    EXPECT_EQ(copied->texture(), sprite->texture());
    EXPECT_EQ(copied->contentSize(), (Size{50, 50}));
}

TEST(LoadingBarTest, ClampsThePercentage) {
    enginetest::TestEngine test;
    engine::LoadingBar bar(test.engine());
    // Pairs of the value given and the value kept, with both limits themselves and one value
    // beyond each.
    const std::pair<double, double> cases[] = {
        {-1, 0}, {0, 0}, {42.5, 42.5}, {100, 100}, {130, 100}};
    for (auto [given, kept] : cases) {
        bar.setPercent(given);
        EXPECT_EQ(bar.percent(), kept) << given;
    }
    bar.setPercent(60);
    EXPECT_EQ(dynamic_cast<engine::LoadingBar&>(*bar.clone()).percent(), 60);
}

TEST(LayerTest, CoversTheDesignSize) {
    enginetest::TestEngine test;
    engine::Layer before(test.engine());
    EXPECT_EQ(before.contentSize(), (Size{960, 640}));
    EXPECT_EQ(before.anchor(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(before.init());

    // Screen and design size differ, so the sizes below show that layers and scenes take the 800
    // by 600 of the design and not the screen's pixels. They are made after the view is set.
    auto view = std::make_unique<engine::View>("game", Size{1920, 1080});
    view->setDesignResolution({800, 600}, engine::ResolutionPolicy::ExactFit);
    test->setView(std::move(view));
    EXPECT_EQ(engine::Layer(test.engine()).contentSize(), (Size{800, 600}));
    EXPECT_EQ(engine::Scene(test.engine()).contentSize(), (Size{800, 600}));
}

TEST(SceneTest, CarriesAPhysicsWorldOnlyWhenAskedTo) {
    enginetest::TestEngine test;
    auto plain = engine::Scene::create(test.engine(), {"Plain", false});
    auto physical = engine::Scene::create(test.engine(), {"Physical", true});
    EXPECT_EQ(plain->physicsWorld(), nullptr);
    ASSERT_NE(physical->physicsWorld(), nullptr);

    // A thin-walled box as large as the scene; 0.2 is the material's second value, read back as
    // restitution below, and 3 is the border.
    physical->setPhysicsBody(engine::PhysicsBody::edgeBox({960, 640}, {1, 0.2, 0.3}, 3));
    const engine::PhysicsBody* body = physical->physicsBody();
    EXPECT_EQ(body->size(), (Size{960, 640}));
    EXPECT_EQ(body->material().restitution, 0.2);
    EXPECT_EQ(body->border(), 3);
}

// The axes scale on their own: 1920 / 960 = 2 across, 1080 / 640 = 1.6875 up. The screen's centre
// thus maps back to 960 / 2 = 480 and 540 / 1.6875 = 320.
TEST(ViewTest, StretchesTheDesignAreaToTheScreenOnEachAxis) {
    engine::View view("game", {1920, 1080});
    view.setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    EXPECT_DOUBLE_EQ(view.scaleX(), 2);
    EXPECT_DOUBLE_EQ(view.scaleY(), 1080.0 / 640);
    const engine::Vec2 centre = view.screenToDesign({960, 540});
    EXPECT_DOUBLE_EQ(centre.x, 480);
    EXPECT_DOUBLE_EQ(centre.y, 320);
    const engine::Vec2 corner = view.designToScreen({960, 640});
    EXPECT_DOUBLE_EQ(corner.x, 1920);
    EXPECT_DOUBLE_EQ(corner.y, 1080);
}

}  // namespace
