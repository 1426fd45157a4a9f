/*
 * Holds the table of scene changes, one row for each pair of a scene and a named exit, and looks
 * up the lead that tells how to leave. The activities' "next" exits chain them in story order, and
 * the wedding's leads back to the wedding. Both ways into the wedding from another scene are
 * locked until the video flag is set. The "home" rows of the activities give an empty lead, so
 * they take whatever SceneLead sets by default. A new exit needs a row here before leadFrom() can
 * find it.
 */
#include "routes/Routes.hpp"

#include <array>
#include <cassert>

namespace {

using S = SceneId;
constexpr SceneChange kInterScene = SceneChange::InterScene;

// The story order: gown design, bride dress-up, make-up, cake, groom dress-up, wedding.
constexpr std::array kRoutes = {
    SceneRoute{S::Policy, "timer", {.to = S::Splash}},
    SceneRoute{S::Splash, "timer", {.to = S::MainMenu}},
    SceneRoute{S::MainMenu, "play", {.to = S::GamePlaySceneSelection}},
    SceneRoute{S::GamePlaySceneSelection, "home", {.to = S::MainMenu}},
    SceneRoute{S::GamePlaySceneSelection,
               "groomDressup",
               {.to = S::GamePlaySceneDressUp1, .interstitial = true}},
    SceneRoute{
        S::GamePlaySceneSelection, "makeUp", {.to = S::GamePlaySceneMakeUp, .interstitial = true}},
    SceneRoute{S::GamePlaySceneSelection,
               "dressDesigning",
               {.to = S::GamePlaySceneGrownDesign, .interstitial = true}},
    SceneRoute{S::GamePlaySceneSelection,
               "royalWedding",
               {.to = S::GamePlaySceneWedding, .lockedUntilVideo10 = true}},
    SceneRoute{S::GamePlaySceneSelection,
               "cakeDecoration",
               {.to = S::GamePlaySceneCake, .interstitial = true}},
    SceneRoute{S::GamePlaySceneSelection,
               "brideDressUp",
               {.to = S::GamePlaySceneDressUp, .interstitial = true}},
    SceneRoute{
        S::GamePlaySceneGrownDesign, "next", {.to = S::GamePlaySceneDressUp, .interstitial = true}},
    SceneRoute{S::GamePlaySceneDressUp,
               "next",
               {.to = S::GamePlaySceneMakeUp,
                .interstitial = true,
                .change = kInterScene,
                .stopsActions = false}},
    SceneRoute{S::GamePlaySceneMakeUp,
               "next",
               {.to = S::GamePlaySceneCake,
                .interstitial = true,
                .change = kInterScene,
                .stopsActions = false}},
    SceneRoute{S::GamePlaySceneCake,
               "next",
               {.to = S::GamePlaySceneDressUp1,
                .interstitial = true,
                .change = kInterScene,
                .stopsActions = false}},
    SceneRoute{S::GamePlaySceneDressUp1,
               "next",
               {.to = S::GamePlaySceneWedding, .lockedUntilVideo10 = true}},
    SceneRoute{S::GamePlaySceneWedding,
               "next",
               {.to = S::GamePlaySceneWedding, .change = kInterScene, .stopsActions = false}},
    // Every activity's home button returns to the hub.
    SceneRoute{S::GamePlaySceneGrownDesign, "home", {}},
    SceneRoute{S::GamePlaySceneDressUp, "home", {}},
    SceneRoute{S::GamePlaySceneMakeUp, "home", {}},
    SceneRoute{S::GamePlaySceneCake, "home", {}},
    SceneRoute{S::GamePlaySceneDressUp1, "home", {}},
    SceneRoute{S::GamePlaySceneWedding, "home", {}},
};

}  // namespace

// A view of the constant table, not a copy; it stays valid for the whole run.
std::span<const SceneRoute> sceneRoutes() {
    return kRoutes;
}

// Scans from the top and returns the first row where both scene and exit match. Names such as
// "next" and "home" repeat between scenes, so neither is enough alone: GamePlaySceneCake with
// "next" gives the lead to GamePlaySceneDressUp1. The reference points into the constant table and
// does not expire.
const SceneLead& leadFrom(SceneId from, std::string_view exit) {
    for (const SceneRoute& route : kRoutes) {
        if (route.from == from && route.exit == exit) {
            return route.lead;
        }
    }
    // Stops a build with asserts on. With asserts off, the first row's lead is returned, which
    // goes to Splash, so the caller still gets a valid reference.
    assert(false && "leadFrom: the scene has no exit of that name in the route table");
    return kRoutes.front().lead;
}
