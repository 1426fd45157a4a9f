/*
 * Gives the make-up tests their lookups, finger gestures and readings. Lookups turn a node path
 * into a reference and abort the test when it leads nowhere; the box and opacity readings build on
 * them. The gestures go through the one simulated device in order: pickUp puts the finger down,
 * then rubOn or moveOff drag it. Lifting it is left to the test.
 */
#include "game/activities/make-up/MakeUpFixture.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"

namespace gametest::makeup {

engine::Node& MakeUpTest::node(const std::string& path) const {
    engine::Node* found = device.node(path);
    if (!found) {
        // Callers get a reference, so there is nothing to return for a missing node: the failure
        // is recorded with its path and the throw ends the test body.
        ADD_FAILURE() << "no node " << path;
        throw std::runtime_error("no node " + path);
    }
    return *found;
}

engine::ParticleEffect& MakeUpTest::effect(const std::string& path) const {
    auto* found = dynamic_cast<engine::ParticleEffect*>(&node(path));
    if (!found) {
        ADD_FAILURE() << path << " is not a particle effect";
        throw std::runtime_error(path + " is not a particle effect");
    }
    return *found;
}

int MakeUpTest::opacity(const std::string& path) const {
    return node(path).opacity();
}

bool MakeUpTest::pickUp(const std::string& tool) {
    return device.touchDown(centreOf(tool));
}

void MakeUpTest::rubOn(const std::string& zone, int count) {
    const engine::Vec2 centre = centreOf(zone);
    for (int i = 0; i < count; ++i) {
        // The offsets repeat every six moves, from (3, 2), (-3, -2), (3, -2) to (-3, 2), (3, -2),
        // (-3, -2), so two moves in a row never land on the same point.
        device.touchMove(centre + engine::Vec2{i % 2 == 0 ? 3.0 : -3.0, i % 3 == 0 ? 2.0 : -2.0});
    }
}

void MakeUpTest::moveOff(int count) {
    for (int i = 0; i < count; ++i) {
        device.touchMove(kOffTarget + engine::Vec2{static_cast<double>(i % 5) * 4, 0});
    }
}

engine::Rect MakeUpTest::worldBox(const std::string& path) const {
    const engine::Node& found = node(path);
    // A bounding box is given in the parent's space, so the parent's transform is applied, not the
    // node's own; the node must have a parent.
    return found.parent()->toWorldTransform().applyToRect(found.boundingBox());
}

engine::Vec2 MakeUpTest::inLayer(engine::Vec2 world) const {
    return device.layer()->toLocal(world);
}

std::vector<std::string> MakeUpTest::sceneSoundsSince(std::size_t mark) const {
    std::vector<std::string> sounds = effectsSince(mark);
    // The start line shares the idle lines' folder but belongs to the scene, so it is kept.
    std::erase_if(sounds, [](const std::string& sound) {
        return sound.starts_with("dress-up/speaking/") && sound != "dress-up/speaking/start.mp3";
    });
    return sounds;
}

bool MakeUpTest::soundPlaying(const std::string& sound) const {
    const std::vector<std::string> now = audio().playingEffects();
    return std::find(now.begin(), now.end(), sound) != now.end();
}

std::size_t MakeUpTest::pendingPhotos() const {
    return device.engine().capture().pending();
}

}  // namespace gametest::makeup
