#include "Play.hpp"

#include <fstream>
#include <istream>
#include <ostream>

#include <fmt/format.h>

#include "EventLog.hpp"
#include "Folders.hpp"
#include "JsonlWriter.hpp"
#include "Runner.hpp"
#include "ScenarioParser.hpp"
#include "SceneNames.hpp"
#include "Story.hpp"
#include "Summary.hpp"
#include "TimelinePrinter.hpp"
#include "Tokens.hpp"
#include "engine/core/Engine.hpp"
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

std::string_view resultWord(RunStatus status) {
    switch (status) {
        case RunStatus::Passed:
            return "passed";
        case RunStatus::Failed:
            return "failed";
        case RunStatus::PackagingFault:
            return "stopped";
    }
    return "failed";
}

// The JSONL file's last record: how the run ended.
engine::JournalEntry resultRecord(std::string_view result, int line, int status,
                                  const std::string& message) {
    engine::JournalEntry record{
        .time = 0, .scene = {}, .event = "result", .fields = {{"result", std::string(result)}}};
    if (line > 0) {
        record.fields.emplace_back("line", std::to_string(line));
    }
    record.fields.emplace_back("exit", std::to_string(status));
    if (!message.empty()) {
        record.fields.emplace_back("message", message);
    }
    return record;
}

// Whether the run left pictures to look at, which keeps a temporary folder.
bool wrotePictures(const Summary& summary) {
    return !summary.photos.empty() || !summary.kept.empty() || !summary.screenshots.empty();
}

// What becomes of the run's folder, for the summary.
std::string_view folderNote(const RunFolder& folder, const PlayOptions& options,
                            const Summary& summary) {
    if (!folder.temporary) {
        return "(kept)";
    }
    if (options.keep) {
        return "(temporary, kept: --keep)";
    }
    return wrotePictures(summary) ? "(temporary, kept: it holds the pictures)"
                                  : "(temporary, removed at exit)";
}

void printOutcome(std::ostream& out, const RunResult& result, const RunFolder& folder,
                  std::string_view note) {
    printList(out, "folder", {fmt::format("{}  {}", folder.path.string(), note)});
    printList(
        out, "result",
        {result.status == RunStatus::PackagingFault ? "stopped at a packaging fault"
                                                    : std::string(resultWord(result.status))});
}

struct Outputs {
    std::ostream& text;             // the timeline and the summary
    std::ostream* jsonl = nullptr;  // when asked for
};

struct Played {
    int status = kExitPassed;
    bool keepFolder = true;
};

// Plays on a device writing to `folder`, then prints the failure, if any, and the summary.
Played playOn(const Scenario& scenario, const PlayOptions& options, engine::StartHook startHook,
              const RunFolder& folder, Outputs outputs) {
    host::DeviceDesc desc{
        .startHook = startHook, .package = options.package, .writableFolder = folder.path};
    desc.screen = options.screen.value_or(desc.screen);
    desc.strict = options.strict;
    host::Device device(desc);
    device.host().setQuiet(true);

    EventLog log;
    if (!options.quiet) {
        log.addListener([printer = TimelinePrinter(outputs.text, options.colour),
                         filter = options.filter](const engine::JournalEntry& entry) {
            if (filter.shows(entry.event)) {
                printer(entry);
            }
        });
    }
    if (outputs.jsonl) {
        log.addListener(JsonlWriter(*outputs.jsonl));
    }
    RunResult result =
        Runner(device, log,
               {.stopAtFault = options.strict, .updatePictures = options.updateScreenshots})
            .run(scenario);
    // The device's teardown is no part of the play.
    log.follow(nullptr);
    std::ostream& out = outputs.text;
    if (result.status != RunStatus::Passed) {
        out << (result.status == RunStatus::Failed ? "FAILED " : "STOPPED ") << result.message
            << '\n';
    }
    Summary summary = summarize(log, device);
    print(out, summary);
    printOutcome(out, result, folder, folderNote(folder, options, summary));
    const int status = exitStatus(result.status);
    if (outputs.jsonl) {
        engine::JournalEntry record =
            resultRecord(resultWord(result.status), result.line, status, result.message);
        record.time = device.launched() ? device.engine().time() : 0;
        record.scene = device.sceneClass();
        *outputs.jsonl << jsonLine(record) << '\n';
    }
    if (options.report) {
        *options.report = {status, result.line, result.message,
                           device.launched() ? device.engine().time() : 0};
    }
    return {status, options.keep || wrotePictures(summary)};
}

}  // namespace

std::variant<Scenario, InputProblem> loadInput(const std::optional<fs::path>& scenario,
                                               const fs::path& package, std::istream* input) {
    ParseOutcome parsed = !scenario ? parseScenario(builtInStory(), std::string(kStoryName))
                          : input && *scenario == kStandardStream ? readScenario(*input, "<stdin>")
                                                                  : loadScenario(*scenario);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        return InputProblem{error->describe(), error->line};
    }
    if (!fs::is_directory(package)) {
        return InputProblem{"orvelle: no package at " + package.string()};
    }
    return std::get<Scenario>(std::move(parsed));
}

std::optional<Scenario> readInput(const std::optional<fs::path>& scenario, const fs::path& package,
                                  std::ostream& err, std::istream* input) {
    auto loaded = loadInput(scenario, package, input);
    if (const auto* problem = std::get_if<InputProblem>(&loaded)) {
        err << problem->message << '\n';
        return std::nullopt;
    }
    return std::get<Scenario>(std::move(loaded));
}

int play(const PlayOptions& options, engine::StartHook startHook, std::ostream& out,
         std::ostream& err) {
    const bool jsonlToOut = options.jsonl && *options.jsonl == kStandardStream;
    std::ofstream file;
    if (options.jsonl && !jsonlToOut) {
        file.open(*options.jsonl);
        if (!file) {
            err << "orvelle: cannot write " << options.jsonl->string() << '\n';
            return kExitUnreadable;
        }
    }
    Outputs outputs{.text = jsonlToOut ? err : out,
                    .jsonl = jsonlToOut       ? &out
                             : file.is_open() ? &file
                                              : nullptr};
    auto loaded = loadInput(options.scenario, options.package, options.input);
    const auto* parsed = std::get_if<Scenario>(&loaded);
    if (parsed && !options.sceneClasses.empty()) {
        if (auto unknown = unknownSceneClass(*parsed, options.sceneClasses)) {
            loaded = InputProblem{unknown->describe(), unknown->line};
        }
    }
    if (const auto* problem = std::get_if<InputProblem>(&loaded)) {
        err << problem->message << '\n';
        if (options.report) {
            *options.report = {kExitUnreadable, problem->line, problem->message, 0};
        }
        if (outputs.jsonl) {
            *outputs.jsonl << jsonLine(resultRecord("unreadable", problem->line, kExitUnreadable,
                                                    problem->message))
                           << '\n';
        }
        return kExitUnreadable;
    }
    std::optional<RunFolder> folder = runFolder(options.data, err);
    if (!folder) {
        return kExitUnreadable;
    }
    const Scenario& scenario = std::get<Scenario>(loaded);
    const Played played = playOn(scenario, options, startHook, *folder, outputs);
    if (folder->temporary && !played.keepFolder) {
        std::error_code ignored;
        fs::remove_all(folder->path, ignored);
    }
    return played.status;
}

}  // namespace orvelle
