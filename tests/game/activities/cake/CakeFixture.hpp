#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/support/WardrobeTest.hpp"

namespace engine {
class Node;
class ParticleEffect;
}  // namespace engine

namespace gametest {

// Whether a node stands at `expected`, give or take the rounding of a glide.
::testing::AssertionResult standsAt(const engine::Node& node, engine::Vec2 expected);

// The drag copies by category number.
inline constexpr const char* kDragCopies[] = {"selecCake2",  "selecKnife",      "selecBelt",
                                              "selecFlower", "selecDecoration", "selecTexture"};
// The keys the cake stores, in category order.
inline constexpr const char* kCakeKeys[] = {"cake1",  "cake2",      "belt",
                                            "flower", "decoration", "texture"};

inline constexpr WardrobeScene kCake{
    .tile = "cakeDecoration",
    .sceneClass = "GamePlaySceneCake",
    .categories = {"cakeBase", "knife", "belt", "flower", "decoration", "texture"},
};

// The cake scene reached from the hub as a player does, its entrance transition over.
class CakeTest : public WardrobeTest {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    CakeTest() : WardrobeTest(kCake) {}

    // Shows the item and puts the finger down on its thumbnail; the finger stays down.
    void pickUp(int category, int item);
    // Picks the item up, drags it onto the cake and lifts the finger.
    void place(int category, int item);
    // `count` moves of the finger over the cake, a little to and fro.
    void rubOnCake(int count);

    // A point of the cake's drop zone, and one between the cake and the grid.
    engine::Vec2 onCake() const;
    engine::Vec2 shortOfCake() const;
    // A point of the layer (design space) as the finger touches it.
    engine::Vec2 world(engine::Vec2 layerPoint) const;

    engine::ParticleEffect& effect(const std::string& path) const;
    // The cake keys written since the journal entry `mark`, as "key=value".
    std::vector<std::string> cakeWritesSince(std::size_t mark) const;
    std::size_t pendingPhotos() const;
};

}  // namespace gametest
