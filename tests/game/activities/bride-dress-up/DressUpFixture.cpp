/*
 * Brings the game to the bride dress-up scene and gives its tests their common moves and lookups.
 * Choosing builds on showing, which builds on opening a category, and that works only once
 * buttonsAlive has let the entrance pass. The lookups go by node path and record a test failure
 * when the node is not there.
 */
#include "game/activities/bride-dress-up/DressUpFixture.hpp"

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

namespace {
constexpr int kPages = 3;
}

void DressUpTest::SetUp() {
    GameTest::SetUp();
    toHub();
    toActivity("brideDressUp", "GamePlaySceneDressUp");
}

// The buttons react from 1.5 s on; the extra 0.1 s keeps clear of that edge.
void DressUpTest::buttonsAlive() {
    device.advance(1.6);
}

void DressUpTest::openCategory(int category) {
    device.tap("btn" + std::to_string(category));
}

void DressUpTest::showItem(int category, int item) {
    openCategory(category);
    // The page carries over between categories, so the start may be any of the three. The pages go
    // round, so this passes them all.
    for (int page = 0; page < kPages && !visible(thumbnail(category, item)); ++page) {
        device.tap("up");
    }
    ASSERT_TRUE(visible(thumbnail(category, item))) << thumbnail(category, item);
}

void DressUpTest::choose(int category, int item) {
    showItem(category, item);
    device.tap(thumbnail(category, item));
}

std::vector<std::string> DressUpTest::shownThumbnails() const {
    std::vector<std::string> shown;
    for (int category = 0; category < 6; ++category) {
        for (int item = 1; item <= 12; ++item) {
            if (visible(thumbnail(category, item))) {
                shown.push_back(thumbnail(category, item));
            }
        }
    }
    return shown;
}

std::string DressUpTest::thumbnail(int category, int item) const {
    return std::string(kCategoryNames[category]) + "Thumb" + std::to_string(item);
}

engine::Sprite& DressUpTest::sprite(const std::string& path) const {
    auto* found = dynamic_cast<engine::Sprite*>(device.node(path));
    // A reference cannot be null, so the throw ends the test after the failure is recorded.
    if (!found) {
        ADD_FAILURE() << "no sprite " << path;
        throw std::runtime_error("no sprite " + path);
    }
    return *found;
}

engine::Timeline& DressUpTest::timelineOf(const std::string& path) const {
    engine::Node* node = device.node(path);
    if (!node || !node->timeline()) {
        ADD_FAILURE() << "no timeline on " << path;
        throw std::runtime_error("no timeline on " + path);
    }
    return *node->timeline();
}

bool DressUpTest::visible(const std::string& path) const {
    const engine::Node* node = device.node(path);
    // Without this, a mistyped path would count as hidden and satisfy a test that expects just
    // that.
    EXPECT_NE(node, nullptr) << "no node " << path;
    return node && node->visible();
}

}  // namespace gametest
