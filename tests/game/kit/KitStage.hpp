#pragma once

#include <string>

#include "engine/core/Geometry.hpp"
#include "game/support/GameHarness.hpp"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace gametest {

// The hub on stage (its layer shrunk for the banner, as on a phone), with a node of the
// test's own in its layer to put the kit's pieces on.
class KitStage : public GameTest {
  protected:
    void SetUp() override;

    // A visible sprite of the package's picture, a child of `stage`, at `at` in its space.
    engine::Sprite& addSprite(const std::string& name, const std::string& picture, engine::Vec2 at);
    // Where a node of the running scene stands on the screen.
    engine::Vec2 at(const std::string& path) const { return device.locate(path).value(); }

    engine::Node* stage = nullptr;
};

}  // namespace gametest
