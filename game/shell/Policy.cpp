#include "shell/Policy.hpp"

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "kit/LeaveScene.hpp"
#include "routes/Routes.hpp"
#include "services/SceneMaking.hpp"
#include "shell/RunDefaults.hpp"

namespace {
constexpr double kSplashDelay = 0.4;
// Nothing to stop, no listeners to remove, no click: the change only.
const Leaving kQuietly{
    .stopActions = false, .removeListeners = false, .stopEffects = false, .click = false};
}  // namespace

Policy::Policy(engine::Engine& engine) : loadAd(engine) {}

std::unique_ptr<engine::Scene> Policy::createScene(engine::Engine& engine) {
    return createSceneOf<Policy>(engine, std::string(sceneClassName(SceneId::Policy)), false);
}

bool Policy::build(engine::PhysicsWorld*) {
    if (!beginBuild()) {
        return false;
    }
    rundefaults::writeStartUp(engine().settings());
    // "scaleY" was just cleared, so this asks the host for the banner.
    loadBannerAd(*this);
    return true;
}

void Policy::onEntranceFinished() {
    loadAd::onEntranceFinished();
    using namespace engine::act;
    run(sequence(wait(kSplashDelay), call([this] {
                     leaveScene(*this, kQuietly, leadFrom(SceneId::Policy, "timer").to);
                 })));
}
