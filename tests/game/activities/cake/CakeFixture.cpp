#include "game/activities/cake/CakeFixture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

namespace {

constexpr int kPages = 3;

template <class T>
T& typedNode(const host::Device& device, const std::string& path) {
    auto* found = dynamic_cast<T*>(device.node(path));
    if (!found) {
        ADD_FAILURE() << "no " << T::kKind << " " << path;
        throw std::runtime_error("no node " + path);
    }
    return *found;
}

}  // namespace

::testing::AssertionResult standsAt(const engine::Node& node, engine::Vec2 expected) {
    constexpr double kRounding = 1e-6;
    const engine::Vec2 at = node.position();
    if (std::abs(at.x - expected.x) < kRounding && std::abs(at.y - expected.y) < kRounding) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << node.name() << " stands at (" << at.x << ", " << at.y
                                         << "), not (" << expected.x << ", " << expected.y << ")";
}

void CakeTest::SetUp() {
    GameTest::SetUp();
    toHub();
    toActivity("cakeDecoration", "GamePlaySceneCake");
}

void CakeTest::buttonsAlive() {
    device.advance(1.6);
}

void CakeTest::openCategory(int category) {
    device.tap("btn" + std::to_string(category));
}

void CakeTest::showItem(int category, int item) {
    openCategory(category);
    for (int page = 0; page < kPages && !visible(thumbnail(category, item)); ++page) {
        device.tap("up");
    }
    ASSERT_TRUE(visible(thumbnail(category, item))) << thumbnail(category, item);
}

void CakeTest::pickUp(int category, int item) {
    showItem(category, item);
    ASSERT_TRUE(device.touchDown(centreOf(thumbnail(category, item))));
}

void CakeTest::place(int category, int item) {
    pickUp(category, item);
    device.touchMove(onCake());
    device.touchUp();
}

void CakeTest::rubOnCake(int count) {
    for (int i = 0; i < count; ++i) {
        const double side = i % 2 == 0 ? 2 : -2;
        device.touchMove(onCake() + engine::Vec2{side, side});
    }
}

engine::Vec2 CakeTest::onCake() const {
    return centreOf("dummy");
}

engine::Vec2 CakeTest::shortOfCake() const {
    return world({680, 326});
}

engine::Vec2 CakeTest::world(engine::Vec2 layerPoint) const {
    return device.layer()->toWorld(layerPoint);
}

std::string CakeTest::thumbnail(int category, int item) const {
    return std::string(kCakeCategories[category]) + "Thumb" + std::to_string(item);
}

std::vector<std::string> CakeTest::shownThumbnails() const {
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

std::vector<std::string> CakeTest::cakeWritesSince(std::size_t mark) const {
    std::vector<std::string> writes = writesSince(mark);
    std::erase_if(writes, [](const std::string& write) {
        return std::none_of(std::begin(kCakeKeys), std::end(kCakeKeys), [&](const char* key) {
            return write.starts_with(std::string(key) + "=");
        });
    });
    return writes;
}

engine::Sprite& CakeTest::sprite(const std::string& path) const {
    return typedNode<engine::Sprite>(device, path);
}

engine::ParticleEffect& CakeTest::effect(const std::string& path) const {
    return typedNode<engine::ParticleEffect>(device, path);
}

engine::Timeline& CakeTest::timelineOf(const std::string& path) const {
    engine::Node* node = device.node(path);
    if (!node || !node->timeline()) {
        ADD_FAILURE() << "no timeline on " << path;
        throw std::runtime_error("no timeline on " + path);
    }
    return *node->timeline();
}

bool CakeTest::visible(const std::string& path) const {
    const engine::Node* node = device.node(path);
    EXPECT_NE(node, nullptr) << "no node " << path;
    return node && node->visible();
}

std::size_t CakeTest::pendingPhotos() const {
    return device.engine().capture().pending();
}

}  // namespace gametest
