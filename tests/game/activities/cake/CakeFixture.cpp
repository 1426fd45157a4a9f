#include "game/activities/cake/CakeFixture.hpp"

#include <algorithm>

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace gametest {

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

std::vector<std::string> CakeTest::cakeWritesSince(std::size_t mark) const {
    std::vector<std::string> writes = writesSince(mark);
    std::erase_if(writes, [](const std::string& write) {
        return std::none_of(std::begin(kCakeKeys), std::end(kCakeKeys), [&](const char* key) {
            return write.starts_with(std::string(key) + "=");
        });
    });
    return writes;
}

std::size_t CakeTest::pendingPhotos() const {
    return device.engine().capture().pending();
}

}  // namespace gametest
