#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/support/TestEngine.hpp"

namespace engine::testing {

// A fresh engine with a detached root to hang test nodes on, stepped frame by frame. Its
// package knows three pictures, for frame animations.
class ActionStage : public ::testing::Test {
  protected:
    Node& addNode(Vec2 position = {}) {
        Node* node = root->addChild(std::make_unique<Node>(engine));
        node->setPosition(position);
        return *node;
    }
    void stepFrames(int count) { stage.frames(count); }
    std::uint64_t frame() const { return engine.frame(); }

    static enginetest::TestEngineDesc withPictures() {
        enginetest::TestEngineDesc desc;
        desc.pictures =
            "frames/walk1.png 10x20 auto\nframes/walk2.png 12x20 auto\nframes/walk3.png 14x20 "
            "auto\n";
        return desc;
    }

    enginetest::TestEngine stage{withPictures()};
    Engine& engine = stage.engine();
    std::unique_ptr<Node> root = std::make_unique<Node>(engine);
};

}  // namespace engine::testing
