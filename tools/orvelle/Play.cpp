/*
 * Plays one scenario from reading its input to the exit status. The play function opens the JSONL
 * file, loads and checks the scenario, picks the run's folder, opens the sound track, and hands
 * all of these to playOn. There a device and a runner play the scenario while an event log feeds
 * the timeline and the JSONL records, and the summary drawn from that log can still turn a passed
 * run into a failed or unsaved one. The order matters: outputs are opened before the input is
 * read, so that refused input is recorded too, and the sound track and folder are settled only
 * once the device is gone.
 */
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
#include "engine/audio/WavFile.hpp"
#include "engine/core/Engine.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;

// How a run ended: the word of the JSONL record, the summary's line, the exit status.
struct Ending {
    std::string_view word;
    std::string_view line;
    int status;
};

constexpr Ending kPassed{"passed", "passed", kExitPassed};
constexpr Ending kFailed{"failed", "failed", kExitFailed};
// Shares its exit status with unreadable input, so only the word and the summary line tell the two
// apart.
constexpr Ending kStopped{"stopped", "stopped at a packaging fault", kExitUnreadable};
// Played through, but what the game stored would not survive the run.
constexpr Ending kUnsaved{"unsaved", "the settings file could not be written", kExitUnreadable};

Ending endingOf(RunStatus status) {
    switch (status) {
        case RunStatus::Passed:
            return kPassed;
        case RunStatus::Failed:
            return kFailed;
        case RunStatus::PackagingFault:
            return kStopped;
    }
    // Reached only by a value that is none of the cases above, which then counts as a failure
    // rather than a pass.
    return kFailed;
}

// The JSONL file's last record: how the run ended.
engine::JournalEntry resultRecord(std::string_view result, int line, int status,
                                  const std::string& message) {
    // Time and scene start out blank. writeResult fills them in from the device, while input
    // refused before any play keeps them as they are.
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
    // The order decides the wording: a folder that is not temporary is kept whatever the other
    // options say. The answers must match what playOn returns in keepFolder and what play then
    // removes, or the summary would misreport the folder.
    if (!folder.temporary) {
        return "(kept)";
    }
    if (options.keep) {
        return "(temporary, kept: --keep)";
    }
    return wrotePictures(summary) ? "(temporary, kept: it holds the pictures)"
                                  : "(temporary, removed at exit)";
}

void printOutcome(std::ostream& out, const Ending& ending, const RunFolder& folder,
                  std::string_view note) {
    printList(out, "folder", {fmt::format("{}  {}", folder.path.string(), note)});
    printList(out, "result", {std::string(ending.line)});
}

// The result record, when and where the run ended.
void writeResult(std::ostream& jsonl, const Ending& ending, const RunResult& result,
                 host::Device& device) {
    engine::JournalEntry record =
        resultRecord(ending.word, result.line, ending.status, result.message);
    // The engine is asked for its time only after a launch; a run that ended before that is
    // recorded at 0.
    record.time = device.launched() ? device.engine().time() : 0;
    record.scene = device.sceneClass();
    jsonl << jsonLine(record) << '\n' << std::flush;
}

// Borrowed, not owned: the streams and the sound track belong to play or its caller and must
// outlive the device that playOn creates.
struct Outputs {
    std::ostream& text;                    // the timeline and the summary
    std::ostream* jsonl = nullptr;         // when asked for
    engine::SoundOutput* sound = nullptr;  // the sound track, when asked for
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
    desc.sound = outputs.sound;
    host::Device device(desc);
    device.host().setQuiet(true);

    EventLog log;
    if (!options.quiet) {
        // The listener holds its own printer and a copy of the filter. The filter thins out the
        // printed timeline only; the JSONL writer below gets the entries unfiltered.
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
    Summary summary = summarize(log, device);
    // A run that went on past its faults can reach its end as passed. It is turned into a failure
    // here, before the outcome is printed, so that the text, the JSONL record and the exit status
    // agree. One fault reads "1 packaging fault", two read "2 packaging faults".
    if (result.status == RunStatus::Passed && summary.packagingFaults > 0) {
        // The game went on over stand-ins, but the package is damaged.
        result = {RunStatus::Failed,
                  fmt::format("the package has {} packaging fault{} (under faults below)",
                              summary.packagingFaults, summary.packagingFaults == 1 ? "" : "s")};
    }
    if (result.status != RunStatus::Passed) {
        out << (result.status == RunStatus::Failed ? "FAILED " : "STOPPED ") << result.message
            << '\n'
            << std::flush;
    }
    print(out, summary);
    // Only a passed run can become unsaved; a failed or stopped one keeps its own ending and
    // message.
    const bool unsaved = result.status == RunStatus::Passed && summary.unsavedSettings > 0;
    const Ending ending = unsaved ? kUnsaved : endingOf(result.status);
    if (unsaved) {
        // Taking the last entry needs a list that is not empty, so a counted unsaved write must
        // also have its entry among the faults.
        result.message = summary.faults.back();
    }
    printOutcome(out, ending, folder, folderNote(folder, options, summary));
    out.flush();
    if (outputs.jsonl) {
        writeResult(*outputs.jsonl, ending, result, device);
    }
    if (options.report) {
        *options.report = {ending.status, result.line, result.message,
                           device.launched() ? device.engine().time() : 0};
    }
    // The pictures are checked here because the summary does not outlive this function, while the
    // folder is removed later by play.
    return {ending.status, options.keep || wrotePictures(summary)};
}

// The first scene class or node name of the scenario the game lacks, when the options know.
std::optional<ParseError> unknownName(const Scenario* scenario, const PlayOptions& options) {
    // No scenario means that loading already failed, and that problem is the one to report.
    if (!scenario) {
        return std::nullopt;
    }
    std::optional<ParseError> unknown;
    if (!options.sceneClasses.empty()) {
        unknown = unknownSceneClass(*scenario, options.sceneClasses);
    }
    // Node names come last because asking for them may be costly: the function is called only when
    // the classes raised no objection and the scenario names a node. An empty answer skips the
    // check instead of refusing each name.
    if (!unknown && options.nodeNames && namesNodes(*scenario)) {
        if (const std::vector<std::string> names = options.nodeNames(); !names.empty()) {
            unknown = unknownNodeName(*scenario, names);
        }
    }
    return unknown;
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
    // Checked after the scenario, so when both are bad the scenario's error is the one reported.
    // This problem carries no line and keeps the default 0.
    if (std::optional<std::string> problem = packageProblem(package)) {
        return InputProblem{std::move(*problem)};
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
    // Opened before the scenario is loaded, so that a refused scenario still leaves its result
    // record in the file.
    if (options.jsonl && !jsonlToOut) {
        file.open(*options.jsonl);
        if (!file) {
            err << "orvelle: cannot write " << options.jsonl->string() << '\n';
            return kExitUnreadable;
        }
    }
    // With the records on standard output, the timeline and summary move to the error stream,
    // which leaves one JSON record a line for a reading program.
    Outputs outputs{.text = jsonlToOut ? err : out,
                    .jsonl = jsonlToOut       ? &out
                             : file.is_open() ? &file
                                              : nullptr};
    auto loaded = loadInput(options.scenario, options.package, options.input);
    const auto* parsed = std::get_if<Scenario>(&loaded);
    if (std::optional<ParseError> unknown = unknownName(parsed, options)) {
        // This assignment destroys the scenario that the parsed pointer refers to, so the pointer
        // must not be used from here on. The error itself is a separate object and stays valid.
        loaded = InputProblem{unknown->describe(), unknown->line};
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
    // Chosen only once the input is accepted, so refused input creates no folder.
    std::optional<RunFolder> folder = runFolder(options.data, err);
    if (!folder) {
        return kExitUnreadable;
    }
    // Declared outside playOn because the device holds only a raw pointer to it: the file must
    // still be there when the device is torn down.
    std::unique_ptr<engine::WavFile> soundTrack;
    if (options.audio) {
        auto created = engine::WavFile::create(*options.audio);
        if (const auto* why = std::get_if<std::string>(&created)) {
            err << "orvelle: cannot write " << options.audio->string() << ": " << *why << '\n';
            return kExitUnreadable;
        }
        soundTrack = std::get<std::unique_ptr<engine::WavFile>>(std::move(created));
        outputs.sound = soundTrack.get();
    }
    const Scenario& scenario = std::get<Scenario>(loaded);
    Played played = playOn(scenario, options, startHook, *folder, outputs);
    // Closed after playOn has returned and its device is gone. A failed close replaces the exit
    // status, even that of a passed run.
    if (soundTrack && !soundTrack->close()) {
        err << "orvelle: the sound track " << options.audio->string() << " is incomplete\n";
        played.status = kExitUnreadable;
    }
    // A folder the caller named is never removed, whatever the play returned.
    if (folder->temporary && !played.keepFolder) {
        // Taking the error code keeps a failed removal from throwing, and the exit status stays
        // that of the play.
        std::error_code ignored;
        fs::remove_all(folder->path, ignored);
    }
    return played.status;
}

}  // namespace orvelle
