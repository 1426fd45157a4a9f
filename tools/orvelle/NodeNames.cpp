#include "NodeNames.hpp"

#include <memory>
#include <optional>
#include <set>

#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;

// Up to a scene's arrival (its fade, the start-up's own changes), then a while of its show.
constexpr double kArrivalSeconds = 5;
constexpr double kShowSeconds = 2;

void addNames(const engine::Node& node, std::set<std::string>& names) {
    if (!node.name().empty()) {
        names.insert(node.name());
    }
    for (const auto& child : node.children()) {
        addNames(*child, names);
    }
}

// The names of the running scene and the one fading out, frame by frame: a scene the game
// leaves on its own (the start-up's) is seen before it goes.
void addStageNames(const host::Device& device, std::set<std::string>& names) {
    if (const engine::Scene* running = device.scene()) {
        addNames(*running, names);
    }
    if (const engine::Scene* outgoing = device.engine().director().outgoingScene()) {
        addNames(*outgoing, names);
    }
}

void addSceneNames(host::Device& device, const SceneToBuild& scene, std::set<std::string>& names) {
    engine::Engine& engine = device.engine();
    engine.director().replaceWithFade(scene.make(engine));
    device.advanceUntil(
        [&] {
            addStageNames(device, names);
            return device.arrivedAt(scene.sceneClass);
        },
        kArrivalSeconds);
    device.advance(kShowSeconds);
    addStageNames(device, names);
}

// The layout files of the package, by the names the game would give them.
std::vector<std::string> layoutFiles(const fs::path& package) {
    std::vector<std::string> files;
    for (const fs::path& folder : {package, package / "scenes"}) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".csb") {
                files.push_back(entry.path().lexically_relative(package).generic_string());
            }
        }
    }
    return files;
}

}  // namespace

std::vector<std::string> knownNodeNames(const fs::path& package,
                                        const std::vector<SceneToBuild>& scenes,
                                        engine::StartHook startHook) {
    host::DeviceDesc desc{.startHook = startHook, .package = package, .writableFolder = {}};
    desc.strict = false;  // a damaged layout still names what it has
    host::Device device(desc);
    device.host().setQuiet(true);
    device.launch();
    std::set<std::string> names;
    for (const SceneToBuild& scene : scenes) {
        addSceneNames(device, scene, names);
    }
    for (const std::string& file : layoutFiles(package)) {
        addNames(*device.engine().layouts().instance(file), names);
    }
    if (!device.engine().faults().all().empty()) {
        return {};
    }
    return {names.begin(), names.end()};
}

std::function<std::vector<std::string>()> knownNodeNamesOnce(fs::path package,
                                                             std::vector<SceneToBuild> scenes,
                                                             engine::StartHook startHook) {
    auto gathered = std::make_shared<std::optional<std::vector<std::string>>>();
    return [=, package = std::move(package), scenes = std::move(scenes)] {
        if (!*gathered) {
            *gathered = knownNodeNames(package, scenes, startHook);
        }
        return **gathered;
    };
}

}  // namespace orvelle
