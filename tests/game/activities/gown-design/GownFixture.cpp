/*
 * Drives the gown design through a simulated device: the finger goes to the centres of named nodes
 * and time passes only where a helper advances it, so each helper ends at a known moment. A
 * measurement is a touch on the tape, a move onto its zone, a release and a wait, and the five run
 * in order because each wait ends with the next zone open. The curtains must have opened first,
 * since no measurement is open before that.
 */
#include "game/activities/gown-design/GownFixture.hpp"

#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"

namespace gametest {

namespace {
// The sequence of a measurement: 2.666 s to the next zone; 4.666 s to the base gown.
constexpr double kToNextZone = 2.666;
constexpr double kToBaseGown = 4.666;
}  // namespace

void GownTest::SetUp() {
    GameTest::SetUp();
    toHub();
    toActivity("dressDesigning", "GamePlaySceneGrownDesign");
}

void GownTest::curtainsOpen() {
    device.advance(1.0 + kFrame);
}

void GownTest::touchTape() {
    device.touchDown(centreOf("scaleDummy"));
}

void GownTest::carryOnto(int k) {
    device.touchMove(centreOf("dummy" + std::to_string(k)));
}

void GownTest::measure(int k) {
    touchTape();
    carryOnto(k);
    device.touchUp();
    // Two extra frames step past the event: k = 4 waits 2.699 s, k = 5 waits 4.699 s.
    device.advance((k < 5 ? kToNextZone : kToBaseGown) + 2 * kFrame);
}

void GownTest::measureAll() {
    for (int k = 1; k <= 5; ++k) {
        measure(k);
    }
}

void GownTest::openCategory(int category) {
    device.tap("btn" + std::to_string(category));
}

void GownTest::choose(int category, int piece) {
    openCategory(category);
    ASSERT_TRUE(visible(thumbnail(category, piece))) << thumbnail(category, piece);
    device.tap(thumbnail(category, piece));
}

std::string GownTest::thumbnail(int category, int piece) const {
    // Categories count from 1 and the array from 0: category 2, piece 3 gives "flower3".
    return kThumbnailPrefixes[category - 1] + std::to_string(piece);
}

engine::Timeline& GownTest::stage() const {
    return timelineOf("gownDesign");
}

engine::Vec2 GownTest::world(engine::Vec2 layerPoint) const {
    return device.layer()->toWorld(layerPoint);
}

engine::Vec2 GownTest::place(const std::string& path) const {
    const engine::Node* node = device.node(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? device.layer()->toLocal(node->parent()->toWorld(node->position()))
                : engine::Vec2{};
}

bool GownTest::gateOpen() const {
    return settings().getBool("touchState", true);
}

std::size_t GownTest::pendingPhotos() const {
    return device.engine().capture().pending();
}

void GownDesignTest::SetUp() {
    GownTest::SetUp();
    curtainsOpen();
    measureAll();
}

}  // namespace gametest
