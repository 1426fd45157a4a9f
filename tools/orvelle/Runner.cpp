/*
 * Carries out a scenario's steps on a device and writes what happens into the event log. For each
 * step the runner logs the step itself, performs it, logs the photos kept meanwhile, and only then
 * looks at the outcome. A step's action goes to an expectation check, to a finger gesture or to
 * one of the runner's own overloads, and each of these answers with nothing on success or with a
 * text saying what was wrong. The photo keeper listens to the log during a step and is shared with
 * that listener, so it does not depend on the runner's lifetime.
 */
#include "Runner.hpp"

#include <filesystem>

#include <fmt/format.h>

#include "PictureCompare.hpp"
#include "SceneTree.hpp"
#include "Tokens.hpp"
#include "engine/assets/Png.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/FileReplacement.hpp"
#include "engine/store/Settings.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace fs = std::filesystem;

namespace {

// "golden/a.png" becomes "golden/a.actual.png" (with "actual") below `folder`.
fs::path namedAfter(const fs::path& folder, const fs::path& file, std::string_view what) {
    fs::path named = folder / file;
    return named.replace_filename(file.stem().string() + "." + std::string(what) + ".png");
}

// Makes the missing folders first. An error there is dropped, because the result of writing the
// PNG is what the caller gets.
bool writeImage(const fs::path& file, const engine::Image& image) {
    std::error_code ignored;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ignored);
    }
    return engine::writePng(file.string(), image.width, image.height, image.rgba);
}

}  // namespace

Runner::Runner(host::Device& device, EventLog& log, RunOptions options)
    : device_(device),
      log_(log),
      options_(options),
      finger_(device, log),
      keeper_(std::make_shared<PhotoKeeper>()) {
    // Called for every event as it happens, so that the game's file is copied before a later
    // photo overwrites it; the keeper outlives this runner if the log does.
    log_.addListener(
        [keeper = keeper_](const engine::JournalEntry& entry) { keeper->take(entry); });
}

RunResult Runner::run(const Scenario& scenario) {
    // Set before any step is played, since `expect screenshot` looks up its stored pictures
    // relative to this folder.
    scenarioFolder_ = fs::path(scenario.file).parent_path();
    for (const Step& step : scenario.steps) {
        record(std::string(kStepEvent),
               {{"line", std::to_string(step.line)}, {"text", step.source}});
        std::optional<std::string> failure = perform(step);
        // Comes before the failure check, so that photos taken during a failing step are logged
        // too.
        recordKeptPhotos();
        std::string where =
            fmt::format("{}:{}: {}", scenario.file, step.line, printable(step.source));
        // A failure is looked at before a fault: a step that has both ends the run as failed.
        if (failure) {
            record(std::string(kFailureEvent),
                   {{"line", std::to_string(step.line)}, {"what", *failure}});
            return {RunStatus::Failed, where + ": " + *failure, step.line};
        }
        // The whole log is searched after each step, so a fault ends the run at the first
        // successful step after which it can be seen, whichever action led to it.
        if (const engine::JournalEntry* fault = options_.stopAtFault ? firstFault() : nullptr) {
            return {RunStatus::PackagingFault,
                    where + ": packaging fault: " + fieldOf(*fault, "what"), step.line};
        }
    }
    return {};
}

std::optional<std::string> Runner::perform(const Step& step) {
    return std::visit(
        [this](const auto& action) -> std::optional<std::string> {
            // The branch is chosen at compile time by which call exists for the action's type: a
            // `check` first, then a `play` with the finger, else an overload of this class. A new
            // step type without any of the three does not compile.
            if constexpr (requires { check(std::declval<ExpectContext>(), action); }) {
                return check(ExpectContext{device_, log_, windows_}, action);
            } else if constexpr (requires { play(finger_, action); }) {
                return play(finger_, action);
            } else {
                return perform(action);
            }
        },
        step.action);
}

std::optional<std::string> Runner::perform(const step::Launch&) {
    // The log lets go of the journal it was following before the device launches, and takes up the
    // journal of the running engine afterwards. Swapping these lines would leave it following the
    // earlier journal during the launch.
    log_.follow(nullptr);
    device_.launch();
    log_.follow(&device_.engine().journal());
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Wait& wait) {
    device_.advance(wait.seconds);
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::UntilScene& until) {
    if (device_.advanceUntil([&] { return device_.sceneClass() == until.scene; }, until.within)) {
        return std::nullopt;
    }
    // The scene is asked for again after the wait, so the message names the one the game was in
    // when time ran out.
    return "still in " + device_.sceneClass() + " after " + formatNumber(until.within) + " s";
}

std::optional<std::string> Runner::perform(const step::Up&) {
    device_.touchUp();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Cancel&) {
    device_.touchCancel();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::HostMessage& message) {
    device_.host().send(message.name, message.params);
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::HostRaw& raw) {
    device_.host().sendRaw(raw.text);
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Answer& answer) {
    // This tests whether a delay was given, not its value: a delay of 0 still answers, and only a
    // missing one turns the answer off.
    if (answer.after) {
        device_.host().answerAfter(answer.message, *answer.after);
    } else {
        device_.host().answerOff(answer.message);
    }
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Back&) {
    device_.backKey();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Background&) {
    device_.background();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Foreground&) {
    device_.foreground();
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Nodes& nodes) {
    const engine::Scene* scene = device_.scene();
    const engine::Node* root = nodes.path ? device_.node(*nodes.path) : scene;
    if (!root) {
        return noSuchNode(scene, *nodes.path);
    }
    // The tree is handed over as an event in the log. Without a path the root is the scene itself,
    // logged as ".".
    record(std::string(kNodesEvent),
           {{"path", nodes.path.value_or(".")}, {"tree", treeText(*root, *scene)}});
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Screenshot& screenshot) {
    const fs::path file = device_.writableFolder() / screenshot.file;
    const engine::Image image = engine::renderScene(device_.engine());
    const bool written = writeImage(file, image);
    // Logged before the result is checked, so that a failed write also leaves an event, with "ok"
    // false.
    record(std::string(kScreenshotEvent),
           {{"path", file.string()}, {"ok", written ? "true" : "false"}});
    if (!written) {
        return "cannot write " + file.string();
    }
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::Setting& setting) {
    // Declared before the store, whose callback writes into it, so that it is destroyed after the
    // store.
    std::string problem;
    engine::Settings store(device_.writableFolder(),
                           [&](std::string_view line) { appendItem(problem, "; ", line); });
    // The type follows from the spelling: "true" is stored as a flag, "12" as an integer and "on"
    // as text. The text "true" therefore cannot be stored as a string.
    if (setting.value == "true" || setting.value == "false") {
        store.setBool(setting.key, setting.value == "true");
    } else if (auto number = parseInteger(setting.value)) {
        store.setInt(setting.key, *number);
    } else {
        store.setString(setting.key, setting.value);
    }
    // A store can fail in two ways: with lines passed to the callback, or silently with only the
    // last write marked as failed. Either one fails the step.
    if (!problem.empty() || !store.lastWriteSucceeded()) {
        return "cannot store '" + setting.key +
               "': " + (problem.empty() ? "the settings file cannot be written" : problem);
    }
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::ClearSettings&) {
    std::error_code error;
    // Removing a file that does not exist is no error, so clearing succeeds when nothing was
    // stored.
    fs::remove(device_.writableFolder() / engine::Settings::kFileName, error);
    if (error) {
        return "cannot remove the stored settings: " + error.message();
    }
    return std::nullopt;
}

std::optional<std::string> Runner::perform(const step::ExpectScreenshot& expect) {
    const fs::path stored = scenarioFolder_ / expect.file;
    const engine::Image screen = engine::renderScene(device_.engine());
    // When updating, the screen becomes the stored picture and the step passes without any
    // comparison; only a failed write fails it.
    if (options_.updatePictures) {
        const bool written = writeImage(stored, screen);
        record(std::string(kScreenshotEvent),
               {{"path", stored.string()}, {"ok", written ? "true" : "false"}});
        return written ? std::nullopt : std::optional("cannot write " + stored.string());
    }
    engine::Image golden;
    if (!engine::readPng(stored.string(), golden.width, golden.height, golden.rgba)) {
        return "no stored picture " + stored.string() + " (--update-screenshots writes it)";
    }
    auto compared = comparePictures(screen, golden, expect.tolerance, expect.region);
    // A text instead of a difference means that the two pictures could not be compared, and it
    // becomes the step's failure as it is.
    if (const auto* why = std::get_if<std::string>(&compared)) {
        return *why;
    }
    const auto& difference = std::get<PictureDifference>(compared);
    if (difference.differing == 0) {
        return std::nullopt;
    }
    // In the run's folder, as everything a run writes: the stored picture stays as it was.
    const fs::path actual = namedAfter(device_.writableFolder(), expect.file, "actual");
    const fs::path diff = namedAfter(device_.writableFolder(), expect.file, "diff");
    bool written = true;
    // Both pictures are tried and logged even if the first cannot be written; one failure is
    // enough for the message to say "cannot write" instead of "see".
    for (const auto& [file, image] : {std::pair{actual, &screen}, {diff, &difference.picture}}) {
        const bool ok = writeImage(file, *image);
        record(std::string(kScreenshotEvent),
               {{"path", file.string()}, {"ok", ok ? "true" : "false"}});
        written = written && ok;
    }
    // Reads like "12 of 4800 pixels differ by more than 2 (the first at 3,7, the largest by 40);
    // see" followed by the two files.
    return fmt::format(
        "{} of {} pixels differ by more than {} (the first at {},{}, the largest by {}); {} {} "
        "and {}",
        difference.differing, difference.compared, expect.tolerance, difference.firstX,
        difference.firstY, difference.largest, written ? "see" : "cannot write", actual.string(),
        diff.string());
}

void Runner::PhotoKeeper::take(const engine::JournalEntry& entry) {
    // Only photos the game reports as written are copied. The "photo kept" events the runner adds
    // have another name, so they never come back here as new photos.
    if (entry.event != "photo written" || !isTrue(fieldOf(entry, "ok"))) {
        return;
    }
    const fs::path written = fieldOf(entry, "path");
    const std::string scene = entry.scene.empty() ? "none" : entry.scene;
    // The number counts all photos of this runner and does not start again at a relaunch: the
    // first in scene Menu is "photo-01-Menu.png", the next in Game "photo-02-Game.png". A copy
    // that fails still uses up its number.
    const fs::path kept = written.parent_path() / fmt::format("photo-{:02}-{}.png", ++count, scene);
    // A copy kept from an earlier run on the same folder stays whole until the new one is.
    const bool copied = engine::copyReplacing(written, kept);
    unrecorded.push_back({{"path", kept.string()}, {"ok", copied ? "true" : "false"}});
}

// The kept copies are told once the step is played: an event added from inside a listener
// would reach the other listeners out of order.
void Runner::recordKeptPhotos() {
    // The list must not grow while it is walked. It does not, because the keeper ignores the
    // "photo kept" events added here.
    for (auto& fields : keeper_->unrecorded) {
        record(std::string(kPhotoKeptEvent), std::move(fields));
    }
    keeper_->unrecorded.clear();
}

void Runner::record(std::string event, std::vector<std::pair<std::string, std::string>> fields) {
    // Before the first launch there is no engine to ask, so the event gets time 0 and an empty
    // scene.
    bool live = device_.launched();
    log_.add({.time = live ? device_.engine().time() : 0,
              .scene = live ? device_.sceneClass() : std::string(),
              .event = std::move(event),
              .fields = std::move(fields)});
}

const engine::JournalEntry* Runner::firstFault() const {
    auto faults = eventsSince(log_, 0, "packaging fault");
    return faults.empty() ? nullptr : faults.front();
}

}  // namespace orvelle
