#include "Check.hpp"

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

#include "EventLog.hpp"
#include "Play.hpp"
#include "Runner.hpp"
#include "SceneTree.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Particles.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"
#include "host/EntryPoses.hpp"

namespace orvelle {

namespace {

// Long enough for a scene's fade, its entrance and the first steps of its own show.
constexpr double kShowSeconds = 4;

// Builds and shows each scene in turn; gives the tree of each as it arrives, as node records
// ({"scene", "nodes"}; a scene that never arrives has none).
nlohmann::json buildEach(host::Device& device, const std::vector<SceneToBuild>& scenes) {
    nlohmann::json trees = nlohmann::json::array();
    for (const SceneToBuild& scene : scenes) {
        engine::Engine& engine = device.engine();
        engine.director().replaceWithFade(scene.make(engine));
        bool seen = false;
        device.advanceUntil(
            [&] {
                if (!seen && device.arrivedAt(scene.sceneClass)) {
                    seen = true;
                    const engine::Scene& arrived = *device.scene();
                    trees.push_back({{"scene", scene.sceneClass},
                                     {"nodes", treeJson(arrived, arrived).at("nodes")}});
                }
                return false;
            },
            kShowSeconds);
    }
    return trees;
}

// The scene classes of `scenes` that no "scene built" event names.
std::vector<std::string> neverBuilt(const EventLog& log, const std::vector<SceneToBuild>& scenes) {
    std::vector<std::string> built = fieldValues(log, "scene built", "class");
    std::vector<std::string> missing;
    for (const SceneToBuild& scene : scenes) {
        if (std::find(built.begin(), built.end(), scene.sceneClass) == built.end()) {
            missing.push_back(scene.sceneClass);
        }
    }
    return missing;
}

void printList(std::ostream& out, const std::string& title, const std::vector<std::string>& items) {
    out << title << ": " << (items.empty() ? "none" : std::to_string(items.size())) << '\n';
    for (const std::string& item : items) {
        out << "  " << item << '\n';
    }
}

}  // namespace

int check(const CheckOptions& options, engine::StartHook startHook, std::ostream& out,
          std::ostream& err) {
    std::optional<Scenario> story = readInput(std::nullopt, options.package, err);
    if (!story) {
        return kExitUnreadable;
    }
    // Faults are collected rather than fatal here, so that one run lists all of them.
    host::DeviceDesc desc;
    desc.startHook = startHook;
    desc.package = options.package;
    desc.strict = false;
    host::Device device(desc);
    device.host().setQuiet(true);
    EventLog log;
    RunResult result = Runner(device, log, {}).run(*story);
    bool played = result.status == RunStatus::Passed;
    const std::string playedThrough = played ? "played through" : "stopped at " + result.message;
    const std::vector<std::string> unreached = neverBuilt(log, options.scenes);
    nlohmann::json trees = nlohmann::json::array();
    if (device.launched()) {
        trees = buildEach(device, options.scenes);
        // Particle files that no scene loaded have their faults listed too.
        device.engine().particles().readAll();
    }
    std::vector<std::string> jumps;
    if (device.launched()) {
        for (const host::PoseMismatch& mismatch : host::entryPoseMismatches(device.engine())) {
            jumps.push_back(mismatch.describe());
        }
    }
    std::vector<std::string> faults = fieldValues(log, "packaging fault", "what");
    const int status = played && faults.empty() && jumps.empty() ? kExitPassed : kExitFailed;
    if (options.json) {
        out << nlohmann::json{{"story", playedThrough},
                              {"unreached", unreached},
                              {"built", options.scenes.size()},
                              {"poseMismatches", jumps},
                              {"faults", faults},
                              {"scenes", trees},
                              {"exit", status}}
                   .dump()
            << '\n';
        return status;
    }
    out << "story: " << playedThrough << '\n';
    printList(out, "scenes the story did not reach", unreached);
    out << "scenes built on their own: " << options.scenes.size() << '\n';
    printList(out, "nodes whose tree differs from their layout's first animation", jumps);
    printList(out, "packaging faults", faults);
    return status;
}

}  // namespace orvelle
