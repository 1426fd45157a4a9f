/*
 * Shows the loading screen and moves its bar by timed steps before changing to the main menu. The
 * bar measures time, not work: nothing is loaded between steps. Scene touches are off from the
 * building of the screen until the change.
 */
#include "shell/Splash.hpp"

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/LoadingBar.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "kit/LeaveScene.hpp"
#include "routes/Routes.hpp"
#include "services/SceneMaking.hpp"
#include "shell/RunDefaults.hpp"

namespace {

constexpr std::string_view kLayout = "loadingSc.csb";
constexpr double kStepPercent = 1.5;
constexpr double kStepSeconds = 0.1;
constexpr double kFull = 100;

}  // namespace

Splash::Splash(engine::Engine& engine) : loadAd(engine) {}

std::unique_ptr<engine::Scene> Splash::createScene(engine::Engine& engine) {
    return createSceneOf<Splash>(engine, std::string(sceneClassName(SceneId::Splash)), false);
}

bool Splash::build(engine::PhysicsWorld*) {
    if (!beginBuild()) {
        return false;
    }
    rundefaults::writeSplash(engine().settings());
    showLoadingScreen();
    return true;
}

void Splash::showLoadingScreen() {
    disableSceneTouch();
    setSceneScale(*this);
    engine::Layouts& layouts = engine().layouts();
    // The layer owns the screen from here on; loadingBar below is a plain pointer into it.
    engine::Node* screen = addChild(layouts.instance(kLayout), 20);
    screen->runTimeline(layouts.timeline(kLayout));
    loadingBar = screen->child<engine::LoadingBar>("LoadingBar_0");
    auto sparkle = engine::ParticleEffect::create(engine(), "Adloading/title.plist");
    sparkle->setName("titleSparkle");
    sparkle->setPosition({480, 426});
    screen->addChild(std::move(sparkle), 2)->start();
    // Comes last because the step reads loadingBar at once, while build() is still running.
    loadingStep();
}

void Splash::loadingStep() {
    loadingBar->setPercent(loadingBar->percent() + kStepPercent);
    // From an empty bar, 66 steps give 99 and the 67th asks for 100.5, so this exact comparison
    // relies on the bar stopping at 100. With the first step taken at once, that is 66 waits,
    // about 6.6 s.
    if (loadingBar->percent() != kFull) {
        using namespace engine::act;
        run(sequence(wait(kStepSeconds), call([this] { loadingStep(); })));
        return;
    }
    // A bar full at the first step is full while the splash is still being built: the change
    // waits for the next frame, when the splash is on stage, or the splash would replace the
    // menu it has just started.
    if (!running()) {
        run(engine::act::call([this] { changeToMainMenu(); }));
        return;
    }
    changeToMainMenu();
}

void Splash::changeToMainMenu() {
    // Undoes disableSceneTouch() from showLoadingScreen(), or the menu's touchDown() would find
    // the gate still closed.
    enableSceneTouch();
    leaveScene(*this, {.stopActions = false, .stopEffects = false, .click = false},
               leadFrom(SceneId::Splash, "timer").to);
}
