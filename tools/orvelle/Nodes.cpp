#include "Nodes.hpp"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Folders.hpp"
#include "Play.hpp"
#include "SceneTree.hpp"
#include "Tokens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

// Game time for the game's own start-up to reach its title screen and wait there, and for a
// scene's fade to end.
constexpr double kStartUpSeconds = 20;
constexpr double kArrivalSeconds = 5;

std::string classNames(const std::vector<SceneToBuild>& scenes) {
    std::string names;
    for (const SceneToBuild& scene : scenes) {
        appendItem(names, ", ", scene.sceneClass);
    }
    return names;
}

bool running(const host::Device& device, const std::string& sceneClass) {
    return device.sceneClass() == sceneClass;
}

// Brings the scene on stage: the start-up's own when it reaches it, else built after the
// start-up has settled. Then lets `after` seconds pass, or fewer when the scene leaves on its
// own (the start-up's scenes do); that scene is then the outgoing one of the fade.
const engine::Scene* onStage(host::Device& device, const SceneToBuild& wanted, double after) {
    engine::Engine& engine = device.engine();
    if (!device.advanceUntil([&] { return running(device, wanted.sceneClass); }, kStartUpSeconds)) {
        engine.director().replaceWithFade(wanted.make(engine));
    }
    if (!device.advanceUntil([&] { return device.arrivedAt(wanted.sceneClass); },
                             kArrivalSeconds)) {
        return nullptr;
    }
    const double until = engine.time() + after;
    device.advanceUntil(
        [&] { return !running(device, wanted.sceneClass) || engine.time() >= until - 1e-9; },
        after + 1);
    return running(device, wanted.sceneClass) ? device.scene() : engine.director().outgoingScene();
}

// Every packaging fault of the run, one a line; whether there was any.
bool listFaults(const engine::Engine& engine, std::ostream& err) {
    const std::vector<engine::Fault>& faults = engine.faults().all();
    for (const engine::Fault& fault : faults) {
        err << "packaging fault: " << fault.describe() << '\n';
    }
    return !faults.empty();
}

}  // namespace

int nodes(const NodesOptions& options, const std::vector<SceneToBuild>& scenes,
          engine::StartHook startHook, std::ostream& out, std::ostream& err) {
    auto wanted = std::find_if(scenes.begin(), scenes.end(), [&](const SceneToBuild& scene) {
        return scene.sceneClass == options.sceneClass;
    });
    if (wanted == scenes.end()) {
        err << fmt::format("orvelle: no scene class '{}' (one of {})\n", options.sceneClass,
                           classNames(scenes));
        return kExitUnreadable;
    }
    if (std::optional<std::string> problem = packageProblem(options.package)) {
        err << *problem << '\n';
        return kExitUnreadable;
    }
    host::DeviceDesc desc{.startHook = startHook, .package = options.package, .writableFolder = {}};
    desc.screen = options.screen.value_or(desc.screen);
    desc.strict = false;  // a fault is printed, and the tree still shown
    host::Device device(desc);
    device.host().setQuiet(true);
    device.launch();
    const engine::Scene* scene = onStage(device, *wanted, options.after);
    if (!scene) {
        err << fmt::format("orvelle: {} did not come on stage (the running scene is {})\n",
                           options.sceneClass, device.sceneClass());
        return kExitFailed;
    }
    const bool leaving = scene != device.scene();
    if (options.json) {
        nlohmann::json document = treeJson(*scene, *scene);
        document["scene"] = scene->sceneClass();
        document["time"] = device.engine().time();
        document["leaving"] = leaving;
        out << document.dump() << '\n';
        return kExitPassed;
    }
    out << fmt::format("{} at {} s{}\n{}\n", scene->sceneClass(),
                       formatNumber(device.engine().time()), leaving ? ", as it leaves" : "",
                       treeText(*scene, *scene));
    return listFaults(device.engine(), err) ? kExitFailed : kExitPassed;
}

void listScenes(const std::vector<SceneToBuild>& scenes, std::ostream& out) {
    for (const SceneToBuild& scene : scenes) {
        out << scene.sceneClass << '\n';
    }
}

}  // namespace orvelle
