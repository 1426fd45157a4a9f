// Transforms, bounding boxes and conversions between world and node space.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/scene/Layer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Layer;
using engine::Node;
using engine::Rect;
using engine::Vec2;

// Compares rectangles for tests that place nodes by position, anchor, scale and rotation, then
// check their boxes and the way points travel between local and world space. Going to the world, a
// point passes through the node's own transform and then its parents' in turn; coming back runs
// the inverses. Expected values are worked out by hand or obtained by a second route. Comparisons
// allow a small tolerance because rotations go through sines and cosines that are not exact.
void expectRectNear(const Rect& actual, const Rect& expected) {
    constexpr double kTolerance = 1e-9;
    EXPECT_NEAR(actual.minX(), expected.minX(), kTolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

void expectPointNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// The cases below fill this by position, so the order of the fields matters. Rotation is in
// degrees, clockwise.
struct BoxCase {
    const char* label;
    Vec2 position;
    Vec2 anchor;
    double scaleX;
    double scaleY;
    double rotation;
    Rect expected;  // for content 100 × 50, in the parent's space
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the struct's raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.label;
}

// GoogleTest accepts letters, digits and underscores in a case name, so "top-right anchor" becomes
// "top_right_anchor". Names must stay unique, so two labels must not differ in punctuation alone.
std::string caseName(const ::testing::TestParamInfo<BoxCase>& param) {
    std::string name = param.param.label;
    for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

// Without rotation the lower corner is the position minus anchor × size × scale. For the case
// scaled by 2 about its centre that is (100 - 0.5 × 200, 100 - 0.5 × 100) = (0, 50).
TEST_P(BoundingBox, IsTheContentRectangleInTheParentsSpace) {
    enginetest::TestEngine test;
    const BoxCase& c = GetParam();
    Node node(test.engine());
    node.setContentSize({100, 50});
    node.setPosition(c.position);
    node.setAnchor(c.anchor);
    node.setScale(c.scaleX, c.scaleY);
    node.setRotation(c.rotation);
    expectRectNear(node.boundingBox(), c.expected);
}

// A mirrored node keeps a positive width, and as its anchor is the centre its box equals the
// unmirrored one. A quarter turn about (200, 200) swaps the sides to 50 × 100, so the box starts
// at (200 - 25, 200 - 50) = (175, 150).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBox,
    ::testing::Values(
        BoxCase{"corner anchor", {10, 20}, {0, 0}, 1, 1, 0, {{10, 20}, {100, 50}}},
        BoxCase{"centred anchor", {100, 100}, {0.5, 0.5}, 1, 1, 0, {{50, 75}, {100, 50}}},
        BoxCase{"scaled about the anchor", {100, 100}, {0.5, 0.5}, 2, 2, 0, {{0, 50}, {200, 100}}},
        BoxCase{"uneven scale", {0, 0}, {0, 0}, 2, 0.5, 0, {{0, 0}, {200, 25}}},
        BoxCase{"top-right anchor", {100, 100}, {1, 1}, 1, 1, 0, {{0, 50}, {100, 50}}},
        BoxCase{"mirrored", {100, 100}, {0.5, 0.5}, -1, 1, 0, {{50, 75}, {100, 50}}},
        // Clockwise: the content's +x edge turns to point down.
        BoxCase{"quarter turn clockwise", {0, 0}, {0, 0}, 1, 1, 90, {{0, -100}, {50, 100}}},
        BoxCase{"quarter turn about the centre",
                {200, 200},
                {0.5, 0.5},
                1,
                1,
                90,
                {{175, 150}, {50, 100}}},
        BoxCase{"half turn", {0, 0}, {0, 0}, 1, 1, 180, {{-100, -50}, {100, 50}}}),
    caseName);

// Each step scales first and then adds the position: the leaf turns (2, 2) into (1, 1) and then
// (6, 1). Shifting before scaling would give other numbers at the leaf and at the root.
TEST(NodeConversion, GoesThroughTheWholeChainOfParents) {
    enginetest::TestEngine test;
    Node root(test.engine());
    root.setPosition({100, 100});
    root.setScale(2);
    auto* middle = root.addChild(std::make_unique<Node>(test.engine()));
    middle->setPosition({10, 10});
    auto* leaf = middle->addChild(std::make_unique<Node>(test.engine()));
    leaf->setPosition({5, 0});
    leaf->setScale(0.5);

    // leaf (2, 2) → middle (6, 1) → root (16, 11) → world (132, 122).
    expectPointNear(leaf->toWorld({2, 2}), {132, 122});
    expectPointNear(leaf->toLocal({132, 122}), {2, 2});
}

TEST(NodeConversion, RoundTripsThroughRotationAnchorAndScale) {
    enginetest::TestEngine test;
    Node root(test.engine());
    root.setContentSize({300, 200});
    root.setAnchor({0.5, 0.5});
    root.setPosition({480, 320});
    root.setRotation(30);
    auto* child = root.addChild(std::make_unique<Node>(test.engine()));
    child->setContentSize({40, 20});
    child->setAnchor({0.25, 0.75});
    child->setPosition({60, 70});
    child->setScale(1.5, -0.5);
    child->setRotation(-115);

    // The last point lies outside the 40 × 20 content: conversions apply to the whole plane and
    // must not clamp.
    for (Vec2 local : {Vec2{0, 0}, Vec2{40, 20}, Vec2{-13.5, 7.25}}) {
        expectPointNear(child->toLocal(child->toWorld(local)), local);
    }
    // The child's box lies in the root's space: its centre reaches the world like a point of
    // the root's space does.
    const Vec2 centre = child->boundingBox().centre();
    // (20, 10) is the middle of the content. Turning or flipping a rectangle keeps its middle in
    // the middle of the bounding box, so both routes must meet.
    expectPointNear(root.toWorld(centre), child->toWorld({20, 10}));
}

// A layer squeezed to leave room for a banner: what the player sees of a button is where
// the button's box is once it went through the layer's scale.
TEST(NodeConversion, ATouchOnWhatThePlayerSeesLandsInsideTheChildOfAShrunkLayer) {
    enginetest::TestEngine test;
    engine::Scene scene(test.engine());
    auto* layer = scene.addChild(std::make_unique<Layer>(test.engine()));
    layer->setAnchor({0, 0});
    // The factor is about 0.907. With the layer anchored at its corner and standing at the origin,
    // a button at y 600 is drawn at about 544.
    layer->setScaleY(1 - 100.0 / 1080);
    auto* button = layer->addChild(std::make_unique<Node>(test.engine()));
    button->setContentSize({100, 80});
    button->setAnchor({0.5, 0.5});
    button->setPosition({480, 600});

    const Vec2 seen = layer->toWorld(button->boundingBox().centre());
    EXPECT_LT(seen.y, 600);
    // A node's own space starts at (0, 0) whatever its anchor, so this is the area to test a local
    // point against.
    const Rect ownBox{{0, 0}, button->contentSize()};
    EXPECT_TRUE(ownBox.contains(button->toLocal(seen)));
    expectPointNear(button->toLocal(seen), {50, 40});
    // The unscaled design point is above what is drawn there now.
    EXPECT_FALSE(ownBox.contains(button->toLocal({480, 600})));
}

// A scale of 0 has no inverse, and the world point asked about is the node's own position. The
// conversion still has to answer, with a point that the content rectangle does not contain.
TEST(NodeConversion, ANodeScaledToNothingIsHitNowhere) {
    enginetest::TestEngine test;
    Node node(test.engine());
    node.setContentSize({100, 100});
    node.setScale(0);
    const Rect ownBox{{0, 0}, node.contentSize()};
    EXPECT_FALSE(ownBox.contains(node.toLocal({0, 0})));
}

TEST(Affine, ComposesInnerFirstAndInverts) {
    const engine::Affine scale{2, 0, 0, 3, 0, 0};
    const engine::Affine shift{1, 0, 0, 1, 10, -5};
    // Scale after shift: (1, 1) → (11, -4) → (22, -12).
    expectPointNear(scale.after(shift).apply({1, 1}), {22, -12});
    // The other order gives another result: (1, 1) is scaled to (2, 3) and then shifted to (12,
    // -2).
    expectPointNear(shift.after(scale).apply({1, 1}), {12, -2});
    const engine::Affine both = scale.after(shift);
    expectPointNear(both.inverse().apply({22, -12}), {1, 1});
}

}  // namespace
