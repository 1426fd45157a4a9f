/*
 * Gives scene layers a stored touch gate, repeating node actions and the fade to the next scene.
 * The gate lives in the engine's settings rather than in the object, so a change made through one
 * instance is seen by the others. Both scene-changing methods end in the same fade, after the
 * layer being left has been silenced.
 */
#include "services/Animations.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Settings.hpp"
#include "services/SettingKeys.hpp"

namespace {
constexpr double kFadeSeconds = 0.5;
}

Animations::Animations(engine::Engine& engine) : loadBanner(engine) {
    enableSceneTouch();
}

void Animations::enableSceneTouch() {
    engine().settings().setBool(keys::touchState, true);
}

void Animations::disableSceneTouch() {
    engine().settings().setBool(keys::touchState, false);
}

bool Animations::isSceneTouchEnable() const {
    return engine().settings().getBool(keys::touchState, true);
}

void Animations::scaleUpDown(engine::Node& node, double d, double s1, double s2) {
    using namespace engine::act;
    // The easing wraps the whole round of 4d seconds, waits included, not each scaling on its own.
    node.run(forever(bounceInOut(sequence(wait(d), scaleTo(d, s1), wait(d), scaleTo(d, s2)))));
}

void Animations::shakeNodeEase(engine::Node& node, double dx, double dy, double d) {
    using namespace engine::act;
    node.run(forever(exponentialInOut(sequence(moveBy(d, {dx, dy}), moveBy(d, {-dx, -dy})))));
}

void Animations::runScene(std::unique_ptr<engine::Scene> scene) {
    // Silence comes before the handover, because the old scene outlives this call while the fade
    // runs.
    fallSilent();
    engine().director().replaceWithFade(std::move(scene), kFadeSeconds);
}

void Animations::runWithInterScene(std::unique_ptr<engine::Scene> scene) {
    runScene(std::move(scene));
}

void Animations::playAnimation(engine::Node& node, int count, std::string_view prefix, double delay,
                               unsigned loops, bool reverse) {
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) {
        // With count 4, reverse gives 3, 2, 1, 0; otherwise 0, 1, 2, 3.
        const int number = reverse ? count - 1 - i : i;
        pictures.push_back(std::string(prefix) + std::to_string(number) + ".png");
    }
    node.run(engine::act::repeat(engine::act::frames(std::move(pictures), delay), loops));
}
