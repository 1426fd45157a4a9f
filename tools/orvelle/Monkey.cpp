/*
 * Plays random events on a device harness, one at a time, and stops at the first broken invariant.
 * monkey() settles the folder, the scenario path and the progress stream, arms the crash note and
 * hands over to runMonkey(), which opens the replay stream and builds a MonkeyRun on it. run()
 * launches the game, asks nextEvent() for steps and passes each to play(), which writes the replay
 * line, acts on the device and returns what check() found. Throughout, an empty optional means
 * that nothing broke. The crash note sits in globals, since a signal handler is handed nothing but
 * the signal's number.
 */
#include "Monkey.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>

#include "EventLog.hpp"
#include "Folders.hpp"
#include "Gestures.hpp"
#include "MonkeyEvents.hpp"
#include "Tokens.hpp"
#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/store/Settings.hpp"
#include "host/Device.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// Clang tells of its sanitizers through __has_feature, which has to be tested for before it is
// used.
#define ORVELLE_MONKEY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC names the address sanitizer with this macro instead. Where both branches apply, the second
// definition is identical to the first, which the preprocessor accepts.
#define ORVELLE_MONKEY_SANITIZED 1
#endif
#ifdef ORVELLE_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace orvelle {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long long kDefaultEvents = 10000;
// A phone kills an app in the background now and then: one launch in this many events.
constexpr std::uint64_t kRelaunchOdds = 5000;

// ---- the last words of a crashed run ----
// A crash ends the process, so the seed and the replay are named from a signal handler (or
// the sanitizer's death callback), which can only write out text prepared beforehand.
char crashNote[1024];
// Zero means that no note is armed, and writeCrashNote() then writes nothing.
std::size_t crashNoteSize = 0;

// POSIX lets a signal handler call write(), while streams and allocation are off limits there. The
// result is dropped because a dying process can do nothing about a failed write.
void writeCrashNote() {
    if (crashNoteSize > 0) {
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, crashNote, crashNoteSize);
    }
}

// After the note, the default action is put back and the signal raised again, so that the process
// still ends by the signal that hit it. Without the reset the raise would lead back into this
// handler.
void onCrashSignal(int signal) {
    writeCrashNote();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void prepareCrashNote(std::uint64_t seed, const fs::path& scenario) {
    const std::string note = "monkey: crashed; seed " + std::to_string(seed) +
                             "; replay: orvelle play " + scenario.string() + "\n";
    // A note longer than the buffer is cut at 1024 bytes. No terminator is needed, as the size is
    // kept beside the text.
    crashNoteSize = std::min(note.size(), sizeof crashNote);
    std::memcpy(crashNote, note.data(), crashNoteSize);
    // The handlers go in only after the text and its size are in place, so a crash from here on
    // finds a complete note.
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        ::signal(signal, onCrashSignal);
    }
#ifdef ORVELLE_MONKEY_SANITIZED
    // The sanitizer runtime calls this when it is about to end the process over an error it found,
    // which need not come with one of the signals above.
    __sanitizer_set_death_callback(writeCrashNote);
#endif
}

void forgetCrashNote() {
    // The sanitizer callback stays registered, so the zero size is what silences it once the run
    // is over.
    crashNoteSize = 0;
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        ::signal(signal, SIG_DFL);
    }
}

// Plays one step the monkey made; its targets are points, so none can miss.
struct Player {
    host::Device& device;

    // The finger tells a log of its own what came of each touch; the monkey has no use for it.
    template <class Gesture>
    void touch(const Gesture& gesture) const {
        // The log and the finger live for one gesture only. A Down and a later Move therefore go
        // through different Finger objects, and nothing may rely on the finger remembering the
        // touch between them.
        EventLog log;
        Finger finger(device, log);
        (void)orvelle::play(finger, gesture);
    }
    void operator()(const step::Tap& tap) const { touch(tap); }
    void operator()(const step::Down& down) const { touch(down); }
    void operator()(const step::Move& move) const { touch(move); }
    void operator()(const step::Drag& drag) const { touch(drag); }
    void operator()(const step::Rub& rub) const { touch(rub); }
    void operator()(const step::Wait& wait) const { device.advance(wait.seconds); }
    void operator()(const step::Up&) const { device.touchUp(); }
    void operator()(const step::Cancel&) const { device.touchCancel(); }
    void operator()(const step::Back&) const { device.backKey(); }
    void operator()(const step::Background&) const { device.background(); }
    void operator()(const step::Foreground&) const { device.foreground(); }
    void operator()(const step::HostMessage& message) const {
        device.host().send(message.name, message.params);
    }
    void operator()(const step::HostRaw& raw) const { device.host().sendRaw(raw.text); }
    // Launches are the run's own business; the monkey makes no other step.
    template <class Other>
    void operator()(const Other&) const {}
};

class MonkeyRun {
  public:
    // The game, the options and the replay stream are held by reference and must outlive the run;
    // the folder is moved into the outcome, which carries it back to the caller.
    MonkeyRun(const MonkeyGame& game, const MonkeyOptions& options, fs::path folder,
              std::ostream& replay)
        : game_(game), options_(options), chance_(options.seed), replay_(replay) {
        outcome_.data = std::move(folder);
    }

    MonkeyOutcome run();

  private:
    bool due(long long events) const;
    void launch();
    std::optional<std::string> play(const Step& step);
    std::optional<std::string> check();
    std::optional<std::string> checkGate();
    std::optional<std::string> checkSettingsFile() const;
    std::optional<std::string> checkReports();
    std::string missingScenes() const;
    void write(std::string_view line);
    // A progress line when one is due, or at the end.
    void tellProgress(bool atEnd);

    const MonkeyGame& game_;
    const MonkeyOptions& options_;
    Chance chance_;
    std::ostream& replay_;
    std::unique_ptr<host::Device> device_;
    MonkeyOutcome outcome_;
    // Game time at which the gate was first seen closed; empty while it is open.
    std::optional<double> gateClosedSince_;
    bool fingerDown_ = false;
    // How much of the current device's fault and error lists has been dealt with; launch() sets
    // both to zero because a new device brings lists of its own.
    std::size_t faultsSeen_ = 0;
    std::size_t errorsSeen_ = 0;
    double gameTimeBefore_ = 0;  // of the launches before this one
    Clock::time_point start_ = Clock::now();
    // Has to be declared after start_, since members are initialized in order of declaration.
    Clock::time_point lastProgress_ = start_;
};

void MonkeyRun::tellProgress(bool atEnd) {
    if (!options_.progress) {
        return;
    }
    const auto now = Clock::now();
    // The time limit is skipped at the end, so that a run shorter than progressSeconds still
    // prints one line.
    if (!atEnd &&
        std::chrono::duration<double>(now - lastProgress_).count() < options_.progressSeconds) {
        return;
    }
    lastProgress_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    *options_.progress << "monkey: " << outcome_.events << " events, "
                       << formatNumber(
                              seconds > 0
                                  ? std::round(static_cast<double>(outcome_.events) / seconds)
                                  : 0)
                       << " events/s, " << outcome_.scenes.size() << " of " << game_.scenes.size()
                       << " scenes visited" << (atEnd ? " (end)" : "") << std::endl;
}

// Takes the events played so far and tells whether another may start. An explicit event count
// wins; with only minutes given the limit is -1, meaning no count; with neither it is 10,000. With
// 500 events and 2 minutes, the run ends at event 500 or after 120 s, whichever comes first. A
// limit of 0 leaves just the first launch and its check.
bool MonkeyRun::due(long long events) const {
    const long long limit = options_.events.value_or(options_.minutes ? -1 : kDefaultEvents);
    if (limit >= 0 && events >= limit) {
        return false;
    }
    if (!options_.minutes) {
        return true;
    }
    const std::chrono::duration<double> spent = Clock::now() - start_;
    return spent.count() < *options_.minutes * 60;
}

void MonkeyRun::write(std::string_view line) {
    replay_ << line << '\n';
    // Flushed line by line, because a crash would lose whatever still sat in the stream's buffer,
    // and that is the very step the replay is needed for.
    replay_.flush();
}

// Every launch gets a device of its own on the same folder, so that what the stand-in host
// records does not grow with the run; it answers the same way on every one.
void MonkeyRun::launch() {
    write("launch");
    if (device_) {
        // The old engine's clock has to be read before its device goes; run() adds the last
        // device's time at the end.
        gameTimeBefore_ += device_->engine().time();
    }
    // Ends the old device before the new one is built on the same folder. The assignment alone
    // would construct the new one first, and both would exist at once.
    device_.reset();
    device_ = std::make_unique<host::Device>(host::DeviceDesc{.startHook = game_.startHook,
                                                              .package = options_.package,
                                                              .writableFolder = outcome_.data,
                                                              .strict = false});
    device_->host().setQuiet(true);
    device_->launch();
    ++outcome_.launches;
    // What was noted about the gate and the finger belongs to the device just dropped. A gate time
    // kept from the old engine's clock would be compared with the new engine's.
    gateClosedSince_.reset();
    fingerDown_ = false;
    faultsSeen_ = 0;
    errorsSeen_ = 0;
}

std::optional<std::string> MonkeyRun::play(const Step& step) {
    // Written before the step is played, so that a step which crashes the process is already the
    // last line of the replay.
    write(step.source);
    ++outcome_.steps;
    std::visit(Player{*device_}, step.action);
    return check();
}

// Runs after each launch and each step, and returns the first problem found. Frame time, reports
// and the settings file are looked at even when the application has ended; the scene and the gate
// only while it runs.
std::optional<std::string> MonkeyRun::check() {
    if (const double slowest = device_->takeSlowestFrame(); slowest > options_.slowestFrame) {
        return "a frame took " + formatNumber(slowest) + " s of wall time";
    }
    if (auto problem = checkReports()) {
        return problem;
    }
    if (auto problem = checkSettingsFile()) {
        return problem;
    }
    // Ending is allowed, for instance after the back key. run() sees the same flag at the next
    // event and launches again.
    if (device_->applicationEnded()) {
        return std::nullopt;
    }
    const std::string scene = device_->sceneClass();
    if (std::find(game_.scenes.begin(), game_.scenes.end(), scene) == game_.scenes.end()) {
        return scene.empty() ? "no scene is running" : "the scene " + scene + " is not the game's";
    }
    // The checks after launches count here too, so the counts can add up to more than the steps
    // played.
    ++outcome_.scenes[scene];
    return checkGate();
}

// Measures in game time how long the gate has been seen closed. If it is first seen closed at 12 s
// with a limit of 30 s, a check at 42 s still passes and the first one later than that fails. One
// check that finds it open starts the count afresh.
std::optional<std::string> MonkeyRun::checkGate() {
    const double now = device_->engine().time();
    // A flag that was not stored yet counts as open.
    if (device_->engine().settings().getBool(game_.touchGate, true)) {
        gateClosedSince_.reset();
        return std::nullopt;
    }
    if (!gateClosedSince_) {
        gateClosedSince_ = now;
    }
    if (now - *gateClosedSince_ > options_.longestGate) {
        return "the touch gate \"" + game_.touchGate + "\" has been closed for " +
               formatNumber(now - *gateClosedSince_) + " s of game time";
    }
    return std::nullopt;
}

std::optional<std::string> MonkeyRun::checkSettingsFile() const {
    const fs::path file = outcome_.data / engine::Settings::kFileName;
    std::error_code ec;
    // A missing file is fine, as the game may not have stored anything yet. The error code
    // overload keeps a failed lookup from throwing, and such a lookup counts as missing.
    if (!fs::exists(file, ec)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::readWholeFile(file);
    if (!text) {
        return "the stored-settings file cannot be read";
    }
    auto values = engine::readSettingsText(*text);
    // The string alternative of the result carries the reason for a failed load.
    if (const auto* reason = std::get_if<std::string>(&values)) {
        return "the stored-settings file does not load: " + *reason;
    }
    return std::nullopt;
}

// A packaging fault or a misuse the engine reported since the last step.
std::optional<std::string> MonkeyRun::checkReports() {
    const auto& faults = device_->engine().faults().all();
    if (faults.size() > faultsSeen_) {
        return "packaging fault: " + faults[faultsSeen_].describe();
    }
    const auto& errors = device_->host().errors();
    // Errors without the misuse prefix are passed over and not looked at again after later steps,
    // while the first misuse ends the run.
    for (; errorsSeen_ < errors.size(); ++errorsSeen_) {
        if (errors[errorsSeen_].starts_with("misuse: ")) {
            return errors[errorsSeen_];
        }
    }
    return std::nullopt;
}

std::string MonkeyRun::missingScenes() const {
    std::string missing;
    for (const std::string& scene : game_.scenes) {
        if (!outcome_.scenes.contains(scene)) {
            appendItem(missing, ", ", scene);
        }
    }
    return missing;
}

MonkeyOutcome MonkeyRun::run() {
    launch();
    std::optional<std::string> failure = check();
    while (!failure && due(outcome_.events)) {
        // Counted before it is played, so the number in a failure message starts at 1. A relaunch
        // counts as an event but adds no step.
        ++outcome_.events;
        if (device_->applicationEnded() || chance_.oneIn(kRelaunchOdds)) {
            launch();
            failure = check();
            continue;
        }
        // The loop binds to a member of the returned event, which keeps that temporary alive until
        // the loop ends. The steps are fixed before the first of them is played, so their targets
        // come from the scene as it was then.
        for (const Step& step :
             nextEvent(chance_, *device_, game_.hostMessages, fingerDown_).steps) {
            fingerDown_ = fingerDownAfter(step.action, fingerDown_);
            if ((failure = play(step))) {
                break;
            }
        }
        tellProgress(false);
    }
    tellProgress(true);
    if (failure) {
        // Marks the place with a # line, like the replay's header.
        write("# failed here: " + *failure);
        outcome_.failure = "event " + std::to_string(outcome_.events) + ": " + *failure;
    } else if (std::string missing = missingScenes(); options_.everyScene && !missing.empty()) {
        failure = "never reached: " + missing;
        outcome_.failure = *failure;
    }
    outcome_.passed = !failure;
    outcome_.gameSeconds = gameTimeBefore_ + device_->engine().time();
    outcome_.wallSeconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return outcome_;
}

void printOutcome(std::ostream& out, const MonkeyOptions& options, const MonkeyOutcome& outcome) {
    out << "  events   " << outcome.events << " (" << outcome.steps << " steps, "
        << outcome.launches << " launches)\n";
    out << "  time     " << formatNumber(outcome.wallSeconds) << " s wall, "
        << formatNumber(outcome.gameSeconds) << " s of game time, "
        << formatNumber(outcome.wallSeconds > 0
                            ? static_cast<double>(outcome.events) / outcome.wallSeconds
                            : 0)
        << " events/s\n";
    out << "  scenes  ";
    for (const auto& [scene, steps] : outcome.scenes) {
        out << ' ' << scene << '=' << steps;
    }
    out << "\n  folder   " << outcome.data.string() << '\n';
    if (outcome.passed) {
        out << "  result   passed\n";
        return;
    }
    out << "FAILED " << outcome.failure << "\n  seed     " << options.seed
        << "\n  replay   orvelle play " << options.scenario.string() << '\n';
}

}  // namespace

MonkeyOutcome runMonkey(const MonkeyGame& game, const MonkeyOptions& options) {
    std::ofstream replay(options.scenario, std::ios::binary | std::ios::trunc);
    replay << "# orvelle monkey --seed " << options.seed
           << ": the run's events, up to its failing step\n";
    MonkeyOutcome outcome =
        MonkeyRun(game, options, options.data ? *options.data : makeTemporaryFolder().value(),
                  replay)
            .run();
    // Closed before the removal, as some platforms refuse to delete an open file.
    replay.close();
    if (outcome.passed && !options.keepScenario) {
        std::error_code ignored;
        fs::remove(options.scenario, ignored);
    }
    return outcome;
}

// The options come by value, so the defaults filled in below stay out of the caller's copy. The
// package is checked first, before a folder or a replay file is created for a run that cannot
// start.
int monkey(const MonkeyGame& game, MonkeyOptions options, std::ostream& out, std::ostream& err) {
    if (std::optional<std::string> problem = packageProblem(options.package)) {
        err << *problem << '\n';
        return 2;
    }
    // The folder is kept: it holds the settings a failing run left.
    std::optional<RunFolder> folder = runFolder(options.data, err);
    if (!folder) {
        return 2;
    }
    options.data = folder->path;
    if (options.scenario.empty()) {
        options.scenario = "monkey-" + std::to_string(options.seed) + ".play";
    }
    // Opening for append tests that the path can be written without emptying a replay already
    // there; runMonkey() truncates it when the run begins.
    if (!std::ofstream(options.scenario, std::ios::app)) {
        err << "orvelle: cannot write " << options.scenario.string() << '\n';
        return 2;
    }
    if (!options.progress) {
        options.progress = &out;
    }
    out << "monkey: seed " << options.seed << ", replay written to " << options.scenario.string()
        << '\n';
    // Flushed now, because a crash later would take the buffered seed line with it.
    out.flush();
    // Needs the final scenario path, so it comes after the default name has been settled.
    prepareCrashNote(options.seed, options.scenario);
    const MonkeyOutcome outcome = runMonkey(game, options);
    forgetCrashNote();
    printOutcome(out, options, outcome);
    return outcome.passed ? 0 : 1;
}

}  // namespace orvelle
