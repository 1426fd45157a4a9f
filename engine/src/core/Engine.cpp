/*
 * Builds the engine's services, steps them once per frame, and keeps the journal of what happened.
 * The constructor makes the fault reporting and the file lookup first, because reading the
 * manifests already needs both, and then the services that take the engine itself. While the loop
 * runs, stepFrame moves the clock and then hands the same interval to one service after another in
 * a fixed order. Faults, misuse and other events end in record, which stamps them with the
 * engine's time and the current scene class.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/EngineInternals.hpp"
#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/bridge/HostBridge.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Faults.hpp"
#include "engine/core/Journal.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/StandIns.hpp"
#include "engine/input/Input.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Particles.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Settings.hpp"
#include "engine/time/Scheduler.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The manifest files of one kind: the root file, then every *.txt of its folder by name.
std::vector<fs::path> manifestFiles(const fs::path& root, const char* file, const char* folder) {
    // Both lookups take an error code, so a missing root file or folder just adds nothing instead
    // of throwing.
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_regular_file(root / file, error)) {
        files.push_back(root / file);
    }
    std::vector<fs::path> extra;
    for (const auto& entry : fs::directory_iterator(root / folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".txt") {
            extra.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the manifests load in the same order
    // on each machine.
    std::sort(extra.begin(), extra.end());
    files.insert(files.end(), extra.begin(), extra.end());
    return files;
}

// The device's platform with every error line journaled as well.
class JournaledPlatform final : public Platform {
  public:
    // Keeps references only, so the device and the engine must both outlive this object.
    JournaledPlatform(Platform& device, Engine& engine) : device_(device), engine_(engine) {}

    Size frameSize() const override { return device_.frameSize(); }
    fs::path writableFolder() const override { return device_.writableFolder(); }
    void sendToHost(std::string_view text) override { device_.sendToHost(text); }
    void openLink(std::string_view url) override { device_.openLink(url); }
    void endApplication() override { device_.endApplication(); }
    void reportError(std::string_view line) override {
        // Journaled before it is passed on, so the entry exists even if the device's own reporting
        // fails.
        engine_.record("error output", {{"text", std::string(line)}});
        device_.reportError(line);
    }

  private:
    Platform& device_;
    Engine& engine_;
};

// Reads the picture and sound manifests; malformed lines become "file" faults.
void loadManifests(Engine& engine) {
    const fs::path& root = engine.files().packageRoot();
    // The path is given relative to the package root with forward slashes, so a fault reads the
    // same on each system.
    auto report = [&engine, &root](const fs::path& file, const std::vector<std::string>& errors) {
        for (const std::string& error : errors) {
            engine.reportFault("file", fs::relative(file, root).generic_string(),
                               root.generic_string(), error);
        }
    };
    for (const fs::path& file : manifestFiles(root, "pictures.txt", "pictures.d")) {
        report(file, engine.pictures().load(file));
    }
    for (const fs::path& file : manifestFiles(root, "sounds.txt", "sounds.d")) {
        report(file, engine.sounds().load(file));
    }
}

}  // namespace

// The platform is kept by reference and must outlive the engine. Faults gets the bare device
// rather than the journaling wrapper: reportFault writes its own journal entry, and the wrapper
// would add a second one for the same line.
Engine::Engine(Platform& platform, const EngineDesc& desc)
    : platform_(platform),
      journal_(std::make_unique<Journal>()),
      reporting_(std::make_unique<JournaledPlatform>(platform, *this)),
      faults_(std::make_unique<Faults>(platform)),
      standIns_(std::make_unique<StandIns>(*this)),
      files_(std::make_unique<Files>(desc.packageRoot, platform.writableFolder())),
      pictures_(std::make_unique<PictureManifest>()),
      sounds_(std::make_unique<SoundManifest>()) {
    // Set before the manifests are read, so that their faults already meet the chosen strictness.
    faults_->setStrict(desc.strict);
    loadManifests(*this);
    textures_ = std::make_unique<Textures>(*this);
    particles_ = std::make_unique<Particles>(*this);
    layouts_ = std::make_unique<Layouts>(*this);
    settings_ = std::make_unique<Settings>(
        platform.writableFolder(),
        [this](std::string_view line) { this->platform().reportError(line); },
        [this](std::string_view what) { reportMisuse(std::string(what)); });
    // The observer looks at lastWriteSucceeded while the write is being announced; "saved" appears
    // in the entry only when that write failed.
    settings_->setObserver([this](std::string_view key, const SettingValue& value) {
        std::vector<std::pair<std::string, std::string>> fields{{"key", std::string(key)},
                                                                {"value", describe(value)}};
        if (!settings_->lastWriteSucceeded()) {
            fields.emplace_back("saved", "false");
        }
        record("setting written", std::move(fields));
    });
    audio_ = std::make_unique<Audio>(*this);
    capture_ = std::make_unique<Capture>(*this);
    bridge_ = std::make_unique<HostBridge>(platform);
    scheduler_ = std::make_unique<Scheduler>();
    internals_ = std::make_unique<Internals>();
    input_ = std::make_unique<Input>(*this);
    director_ = std::make_unique<Director>(*this);
}

Engine::~Engine() {
    // Nodes tell the runner, the scheduler and the input when they die, so everything that
    // holds nodes goes while those services still exist.
    director_.reset();
    standIns_.reset();
    layouts_.reset();
}

void Engine::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

// A view, once set, decides the size; without one, or after setView with null, the platform does.
Size Engine::frameSize() const {
    return view_ ? view_->frameSize() : platform_.frameSize();
}

void Engine::setFrameInterval(double seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) {
        reportMisuse("engine: a frame interval of " + std::to_string(seconds) +
                     " s must be positive; the interval stays " + std::to_string(interval_));
        return;
    }
    interval_ = seconds;
}

// Audio is advanced even when the loop is stopped or ended, and its second argument tells it so;
// everything after the early return stands still. The loop state is tested only at the start, so a
// callback that ends the application still lets the rest of its frame run.
void Engine::stepFrame() {
    // The frame's sound first: it starts with what was asked before the frame's time passes.
    audio_->advanceFrame(interval_, !loopRunning_ || ended_);
    if (!loopRunning_ || ended_) {
        return;
    }
    // Frame count and time move before the services run, so what they record carries the new time:
    // with an interval of 0.5 s, events of the first frame are stamped 0.5, not 0.
    ++frame_;
    time_ += interval_;
    capture_->deliver();
    scheduler_->advance(interval_);
    internals_->actions.advance(interval_);
    particles_->advance(interval_);
    director_->advanceTransition(interval_);
    // Comes last, once the scheduler, the actions and the transition have finished with this
    // frame's scenes.
    director_->releaseReplaced();
}

void Engine::openLink(std::string_view url) {
    platform_.openLink(url);
    record("link opened", {{"url", std::string(url)}});
}

// Repeated calls do nothing, so the platform is asked to end just once and the journal gets one
// entry.
void Engine::endApplication() {
    if (ended_) {
        return;
    }
    platform_.endApplication();
    ended_ = true;
    loopRunning_ = false;
    record("application ended");
}

void Engine::reportFault(std::string kind, std::string what, std::string lookedIn,
                         std::string detail) {
    Fault fault{std::move(kind), std::move(what), std::move(lookedIn), currentSceneClass(),
                std::move(detail)};
    // The fault list tells whether this fault was new: if it grows from 3 to 4 the fault is
    // journaled, and if it stays at 3 it is not. The description is taken first because the fault
    // is then moved away.
    const std::size_t before = faults_->all().size();
    std::string description = fault.describe();
    faults_->report(std::move(fault));
    if (faults_->all().size() > before) {
        record("packaging fault", {{"what", std::move(description)}});
    }
}

void Engine::reportMisuse(std::string what) {
    // Uses the device directly, since the journaling wrapper would add an "error output" entry
    // beside the "misuse" one. The text is moved only in the second step, after this line has read
    // it.
    platform_.reportError("misuse: " + what);
    record("misuse", {{"what", std::move(what)}});
}

void Engine::record(std::string event, std::vector<std::pair<std::string, std::string>> fields) {
    journal_->add(JournalEntry{time_, currentSceneClass(), std::move(event), std::move(fields)});
}

std::string Engine::currentSceneClass() const {
    // A scene under construction is not the running one yet, so its class name takes precedence
    // for whatever is reported meanwhile.
    if (!building_.empty()) {
        return building_;
    }
    // The director does not exist yet while the constructor reads the manifests, and is gone again
    // during teardown; both cases give an empty class name.
    if (director_ && director_->runningScene()) {
        return director_->runningScene()->sceneClass();
    }
    return {};
}

}  // namespace engine
