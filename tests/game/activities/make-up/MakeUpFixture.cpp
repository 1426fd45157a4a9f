#include "game/activities/make-up/MakeUpFixture.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"

namespace gametest::makeup {

bool MakeUpTest::pickUp(const std::string& tool) {
    return device.touchDown(centreOf(tool));
}

void MakeUpTest::rubOn(const std::string& zone, int count) {
    const engine::Vec2 centre = centreOf(zone);
    for (int i = 0; i < count; ++i) {
        device.touchMove(centre + engine::Vec2{i % 2 == 0 ? 3.0 : -3.0, i % 3 == 0 ? 2.0 : -2.0});
    }
}

void MakeUpTest::moveOff(int count) {
    for (int i = 0; i < count; ++i) {
        device.touchMove(kOffTarget + engine::Vec2{static_cast<double>(i % 5) * 4, 0});
    }
}

bool MakeUpTest::playing(const std::string& sound) const {
    const std::vector<std::string> now = audio().playingEffects();
    return std::find(now.begin(), now.end(), sound) != now.end();
}

std::size_t MakeUpTest::pendingPhotos() const {
    return device.engine().capture().pending();
}

}  // namespace gametest::makeup
