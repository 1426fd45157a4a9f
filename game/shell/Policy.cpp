#include "shell/Policy.hpp"

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "services/SceneMaking.hpp"
#include "shell/RunDefaults.hpp"
#include "shell/Splash.hpp"

namespace {
constexpr double kSplashDelay = 0.4;
}

Policy::Policy(engine::Engine& engine) : loadAd(engine) {}

std::unique_ptr<engine::Scene> Policy::createScene(engine::Engine& engine) {
    return createSceneOf<Policy>(engine, "Policy", false);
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
    run(sequence(wait(kSplashDelay), call([this] { runScene(Splash::createScene(engine())); })));
}
