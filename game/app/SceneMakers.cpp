// The makers of every scene: the one place of the game that knows each scene class.
#include "activities/bride-dress-up/GamePlaySceneDressUp.hpp"
#include "activities/cake/GamePlaySceneCake.hpp"
#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "activities/groom-dress-up/GamePlaySceneDressUp1.hpp"
#include "activities/hub/GamePlaySceneSelection.hpp"
#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/scene/Scene.hpp"
#include "routes/Routes.hpp"
#include "shell/MainMenu.hpp"
#include "shell/Policy.hpp"
#include "shell/Splash.hpp"

// The caller owns the returned scene; nothing is kept here. A new scene needs its header above and
// a case below, and callers go on using only the id.
std::unique_ptr<engine::Scene> makeScene(SceneId id, engine::Engine& engine) {
    // No default: the compiler names a scene that has no maker.
    switch (id) {
        case SceneId::Policy:
            return Policy::createScene(engine);
        case SceneId::Splash:
            return Splash::createScene(engine);
        case SceneId::MainMenu:
            return MainMenu::createScene(engine);
        case SceneId::GamePlaySceneSelection:
            return GamePlaySceneSelection::createScene(engine);
        case SceneId::GamePlaySceneGrownDesign:
            return GamePlaySceneGrownDesign::createScene(engine);
        case SceneId::GamePlaySceneDressUp:
            return GamePlaySceneDressUp::createScene(engine);
        case SceneId::GamePlaySceneMakeUp:
            return GamePlaySceneMakeUp::createScene(engine);
        case SceneId::GamePlaySceneCake:
            return GamePlaySceneCake::createScene(engine);
        // This id differs from GamePlaySceneDressUp by one character, but this class comes from
        // groom-dress-up and the other from bride-dress-up. Each case must name the class of its
        // own id, because all of them return the same scene type and a swap would still compile.
        case SceneId::GamePlaySceneDressUp1:
            return GamePlaySceneDressUp1::createScene(engine);
        case SceneId::GamePlaySceneWedding:
            return GamePlaySceneWedding::createScene(engine);
    }
    // Only an id outside the listed values gets here, such as one cast from a wrong integer. The
    // caller then receives null instead of a scene.
    return nullptr;
}
