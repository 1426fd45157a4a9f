#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// Where every scene leads: one table of routes, read by the scenes' buttons and timers. A
// scene names only itself and its exit, so no scene includes the header of the one after it.

// The scene classes of the game, named after them.
enum class SceneId {
    Policy,
    Splash,
    MainMenu,
    GamePlaySceneSelection,
    GamePlaySceneGrownDesign,
    GamePlaySceneDressUp,
    GamePlaySceneMakeUp,
    GamePlaySceneCake,
    GamePlaySceneDressUp1,
    GamePlaySceneWedding,
};

// The class name of a scene, as the engine and the tools know it ("" for no scene of the game).
constexpr std::string_view sceneClassName(SceneId id) {
    // No default: the compiler names a scene left out here.
    switch (id) {
        case SceneId::Policy:
            return "Policy";
        case SceneId::Splash:
            return "Splash";
        case SceneId::MainMenu:
            return "MainMenu";
        case SceneId::GamePlaySceneSelection:
            return "GamePlaySceneSelection";
        case SceneId::GamePlaySceneGrownDesign:
            return "GamePlaySceneGrownDesign";
        case SceneId::GamePlaySceneDressUp:
            return "GamePlaySceneDressUp";
        case SceneId::GamePlaySceneMakeUp:
            return "GamePlaySceneMakeUp";
        case SceneId::GamePlaySceneCake:
            return "GamePlaySceneCake";
        case SceneId::GamePlaySceneDressUp1:
            return "GamePlaySceneDressUp1";
        case SceneId::GamePlaySceneWedding:
            return "GamePlaySceneWedding";
    }
    return {};
}

// Every scene of the game, in the order of SceneId, for whatever walks them all.
inline constexpr auto kEveryScene = [] {
    std::array<SceneId, 10> every{};
    for (std::size_t i = 0; i < every.size(); ++i) {
        every[i] = static_cast<SceneId>(i);
    }
    return every;
}();
// Each listed value is a scene and the one after the last is none: a scene added to the
// enumeration and not counted above stops the build here.
static_assert([] {
    for (SceneId id : kEveryScene) {
        if (sceneClassName(id).empty()) {
            return false;
        }
    }
    return sceneClassName(static_cast<SceneId>(kEveryScene.size())).empty();
}());

// The two ways of changing scene: both the same 0.5 s fade (runScene, runWithInterScene).
enum class SceneChange { Fade, InterScene };

// Where one exit goes and what goes with the change.
struct SceneLead {
    SceneId to = SceneId::GamePlaySceneSelection;
    // Ask the host for an interstitial just before the change.
    bool interstitial = false;
    SceneChange change = SceneChange::Fade;
    // Locked until the rewarded video with code 10 was watched: until then the exit asks the
    // host for it ("callUnityAd10") and the scene stays.
    bool lockedUntilVideo10 = false;
    // Leaving stops the scene's actions (its loops) first; the activities' next buttons but
    // the groom's leave them running.
    bool stopsActions = true;
};

// Exits by name: "home", "next", "play", "timer" (a scene that moves on by itself) and, for
// the hub, the node name of each tile.
struct SceneRoute {
    SceneId from;
    std::string_view exit;
    SceneLead lead;
};

// Every route of the game, the hub's tiles in the order its touches test them.
std::span<const SceneRoute> sceneRoutes();

// The lead of `from`'s exit; the exit must be in the table.
const SceneLead& leadFrom(SceneId from, std::string_view exit);

// A fresh scene of that class, ready to be run. Made at the top of the game (app/SceneMakers.cpp),
// the one place that knows every scene class.
std::unique_ptr<engine::Scene> makeScene(SceneId id, engine::Engine& engine);
