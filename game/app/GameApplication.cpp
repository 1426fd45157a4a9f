/*
 * Runs the start-up sequence and switches the frame loop on and off. At launch the host answers
 * are installed, the view is prepared, the asset folders are registered, and the Policy scene is
 * built and handed to the director. The later background and foreground calls touch nothing but
 * the loop.
 */
#include "app/GameApplication.hpp"

#include <array>
#include <memory>
#include <string_view>

#include "engine/app/View.hpp"
#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Settings.hpp"
#include "services/HostAnswers.hpp"
#include "services/SettingKeys.hpp"
#include "shell/Policy.hpp"

namespace {

constexpr engine::ContextAttributes kContext{
    .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
constexpr std::string_view kViewName = "thisGame";
constexpr double kFrameInterval = 1.0 / 60;
constexpr engine::Size kDesignSize{960, 640};
constexpr std::array<std::string_view, 6> kSearchPaths = {"Armatures", "misc",     "scenes",
                                                          "sounds",    "starsPop", "promotion"};

void configureView(engine::Engine& engine) {
    engine.setContextAttributes(kContext);
    // A view that already exists is kept; a missing one is created here, so the view pointer used
    // further down is set.
    if (!engine.view()) {
        engine.setView(
            std::make_unique<engine::View>(std::string(kViewName), engine.platform().frameSize()));
    }
    engine.setShowStats(false);
    engine.setFrameInterval(kFrameInterval);
    engine.view()->setDesignResolution(kDesignSize, engine::ResolutionPolicy::ExactFit);
}

}  // namespace

bool GameApplication::launched(engine::Engine& engine) {
    hostanswers::install(engine);
    configureView(engine);
    // The folders are registered before the first scene is built, so its files can be looked up in
    // them.
    for (std::string_view path : kSearchPaths) {
        engine.files().addSearchPath(std::string(path));
    }
    // Policy writes its own defaults while it is built, before the launch values below.
    auto first = Policy::createScene(engine);
    // Both flags are cleared before runFirst, so the first scene starts with them false.
    engine.settings().setBool(keys::isAdLoaded, false);
    engine.settings().setBool(keys::unityAdLoaded, false);
    engine.director().runFirst(std::move(first));
    return true;
}

void GameApplication::enteredBackground(engine::Engine& engine) {
    engine.stopLoop();
}

void GameApplication::enteringForeground(engine::Engine& engine) {
    engine.startLoop();
}
