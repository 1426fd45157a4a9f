/*
 * Pairs each scene id in kEveryScene with its class name and a function that makes the scene for a
 * given engine.
 */
#include "GameScenes.hpp"

#include "engine/scene/Scene.hpp"
#include "routes/Routes.hpp"

namespace orvelle {

std::vector<SceneToBuild> gameScenes() {
    std::vector<SceneToBuild> scenes;
    for (SceneId id : kEveryScene) {
        // The id is captured by value because the function outlives the loop.
        scenes.push_back({.sceneClass = std::string(sceneClassName(id)),
                          .make = [id](engine::Engine& engine) { return makeScene(id, engine); }});
    }
    return scenes;
}

}  // namespace orvelle
