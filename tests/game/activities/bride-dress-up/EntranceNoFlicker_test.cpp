// The category buttons come in once: hidden through the entrance fade, brought in by
// "animation1", never shown and then taken away again.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

class DressUpEntranceNoFlicker : public GameTest {};

// Seen at all: drawn with some size and some opacity.
bool seen(const engine::Node& node) {
    return node.visible() && node.opacity() > 0 && node.scaleX() > 0 && node.scaleY() > 0;
}

TEST_F(DressUpEntranceNoFlicker, NoButtonShowsBeforeAnimation1BringsItIn) {
    toHub();
    device.tap("brideDressUp");
    ASSERT_TRUE(
        device.advanceUntil([&] { return device.sceneClass() == "GamePlaySceneDressUp"; }, 1));
    std::vector<std::string> parts = {"girlBtns/panel"};
    for (int i = 0; i < 6; ++i) {
        parts.push_back("girlBtns/btn" + std::to_string(i));
    }
    std::vector<bool> cameIn(parts.size(), false);
    // Through the fade and the 1.3 s of animation1, frame by frame.
    for (int frame = 0; frame < 2 * 60; ++frame) {
        const bool fading = device.engine().director().inTransition();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const engine::Node* node = device.node(parts[i]);
            ASSERT_NE(node, nullptr) << parts[i];
            if (fading) {
                EXPECT_FALSE(seen(*node)) << parts[i] << " shows during the fade, frame " << frame;
            }
            EXPECT_FALSE(cameIn[i] && !seen(*node))
                << parts[i] << " vanished after it came in, frame " << frame;
            cameIn[i] = cameIn[i] || seen(*node);
        }
        device.frames(1);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(cameIn[i]) << parts[i] << " never came in";
    }
}

}  // namespace
}  // namespace gametest
