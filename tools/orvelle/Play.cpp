#include "Play.hpp"

#include <fstream>
#include <ostream>

#include "EventLog.hpp"
#include "Folders.hpp"
#include "JsonlWriter.hpp"
#include "Runner.hpp"
#include "ScenarioParser.hpp"
#include "Story.hpp"
#include "Summary.hpp"
#include "TimelinePrinter.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;

int exitStatus(RunStatus status) {
    switch (status) {
        case RunStatus::Passed:
            return kExitPassed;
        case RunStatus::Failed:
            return kExitFailed;
        case RunStatus::PackagingFault:
            return kExitUnreadable;
    }
    return kExitFailed;
}

void printOutcome(std::ostream& out, const RunResult& result, const fs::path& folder,
                  bool temporary) {
    out << "  folder   " << folder.string() << (temporary ? "  (temporary)" : "  (kept)") << '\n';
    switch (result.status) {
        case RunStatus::Passed:
            out << "  result   passed\n";
            break;
        case RunStatus::Failed:
            out << "  result   failed\n";
            break;
        case RunStatus::PackagingFault:
            out << "  result   stopped at a packaging fault\n";
            break;
    }
}

// Plays on a device writing to `folder`, then prints the failure, if any, and the summary.
int playOn(const Scenario& scenario, const PlayOptions& options, engine::StartHook startHook,
           const fs::path& folder, EventLog& log, std::ostream& out) {
    host::DeviceDesc desc{
        .startHook = startHook, .package = options.package, .writableFolder = folder};
    desc.screen = options.screen.value_or(desc.screen);
    desc.strict = options.strict;
    host::Device device(desc);
    device.host().setQuiet(true);

    RunResult result = Runner(device, log, {.stopAtFault = options.strict}).run(scenario);
    // The device's teardown is no part of the play.
    log.follow(nullptr);
    if (result.status != RunStatus::Passed) {
        out << (result.status == RunStatus::Failed ? "FAILED " : "STOPPED ") << result.message
            << '\n';
    }
    print(out, summarize(log, device));
    printOutcome(out, result, folder, !options.data);
    return exitStatus(result.status);
}

}  // namespace

std::optional<Scenario> readInput(const std::optional<fs::path>& scenario, const fs::path& package,
                                  std::ostream& err) {
    ParseOutcome parsed =
        scenario ? loadScenario(*scenario) : parseScenario(builtInStory(), std::string(kStoryName));
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        err << error->describe() << '\n';
        return std::nullopt;
    }
    if (!fs::is_directory(package)) {
        err << "orvelle: no package at " << package.string() << '\n';
        return std::nullopt;
    }
    return std::get<Scenario>(std::move(parsed));
}

int play(const PlayOptions& options, engine::StartHook startHook, std::ostream& out,
         std::ostream& err) {
    std::optional<Scenario> scenario = readInput(options.scenario, options.package, err);
    if (!scenario) {
        return kExitUnreadable;
    }
    std::ofstream jsonl;
    if (options.jsonl) {
        jsonl.open(*options.jsonl);
        if (!jsonl) {
            err << "orvelle: cannot write " << options.jsonl->string() << '\n';
            return kExitUnreadable;
        }
    }
    std::optional<fs::path> folder = dataFolder(options.data, err);
    if (!folder) {
        return kExitUnreadable;
    }
    EventLog log;
    if (!options.quiet) {
        log.addListener(TimelinePrinter(out));
    }
    if (jsonl.is_open()) {
        log.addListener(JsonlWriter(jsonl));
    }
    return playOn(*scenario, options, startHook, *folder, log, out);
}

}  // namespace orvelle
