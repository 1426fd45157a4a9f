/*
 * Turns the steps of the cake tests into finger input and reads back what came of them. A drag
 * starts with pickUp(), which leaves the finger down for place(), rubOnCake() or the test itself
 * to move and lift. Points given in the layer's coordinates pass through world() before they reach
 * the device.
 */
#include "game/activities/cake/CakeFixture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"

namespace gametest {

::testing::AssertionResult standsAt(const engine::Node& node, engine::Vec2 expected) {
    constexpr double kRounding = 1e-6;
    const engine::Vec2 at = node.position();
    if (std::abs(at.x - expected.x) < kRounding && std::abs(at.y - expected.y) < kRounding) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << node.name() << " stands at (" << at.x << ", " << at.y
                                         << "), not (" << expected.x << ", " << expected.y << ")";
}

void CakeTest::pickUp(int category, int item) {
    showItem(category, item);
    // A failed ASSERT_TRUE leaves only this function, so place() would still go on to move and
    // lift the finger.
    ASSERT_TRUE(device.touchDown(centreOf(thumbnail(category, item))));
}

void CakeTest::place(int category, int item) {
    pickUp(category, item);
    device.touchMove(onCake());
    device.touchUp();
}

void CakeTest::rubOnCake(int count) {
    for (int i = 0; i < count; ++i) {
        // The offset alternates, so successive moves differ: three moves land at +2, -2 and +2 on
        // both axes.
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

std::vector<std::string> CakeTest::cakeWritesSince(std::size_t mark) const {
    std::vector<std::string> writes = writesSince(mark);
    // The "=" closes the key, so a write to a longer key that merely begins with "belt" is dropped
    // too.
    std::erase_if(writes, [](const std::string& write) {
        return std::none_of(std::begin(kCakeKeys), std::end(kCakeKeys), [&](const char* key) {
            return write.starts_with(std::string(key) + "=");
        });
    });
    return writes;
}

engine::ParticleEffect& CakeTest::effect(const std::string& path) const {
    auto* found = dynamic_cast<engine::ParticleEffect*>(device.node(path));
    if (!found) {
        // A reference cannot be empty, so after recording the failure the function has to throw; a
        // node of another type ends here as well.
        ADD_FAILURE() << "no particle effect " << path;
        throw std::runtime_error("no particle effect " + path);
    }
    return *found;
}

std::size_t CakeTest::pendingPhotos() const {
    return device.engine().capture().pending();
}

}  // namespace gametest
