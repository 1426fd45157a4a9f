#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/View.hpp"

namespace engine {

class Platform;
class Files;
class PictureManifest;
class SoundManifest;
class Textures;
class Layouts;
class Particles;
class Settings;
class Audio;
class Capture;
class HostBridge;
class Director;
class Scheduler;
class Input;
class Faults;
class Journal;
class StandIns;

struct EngineDesc {
    // The package: layouts, manifests, particle files and any real pictures and sounds.
    std::filesystem::path packageRoot;
    // Strict runs fail at the first packaging fault (tests, `orvelle check`).
    bool strict = false;
};

// One engine instance per game run: the context every node and service hangs from. Nothing
// of it survives the instance. Time is simulated: each frame advances by the frame interval.
class Engine {
  public:
    Engine(Platform& platform, const EngineDesc& desc);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The device, as the engine's parts and the game reach it. A line written to its error
    // output is journaled too ("error output", field "text"), so none bypasses the journal.
    Platform& platform() const { return *reporting_; }
    Files& files() const { return *files_; }
    PictureManifest& pictures() const { return *pictures_; }
    SoundManifest& sounds() const { return *sounds_; }
    Textures& textures() const { return *textures_; }
    Layouts& layouts() const { return *layouts_; }
    Particles& particles() const { return *particles_; }
    Settings& settings() const { return *settings_; }
    Audio& audio() const { return *audio_; }
    Capture& capture() const { return *capture_; }
    HostBridge& bridge() const { return *bridge_; }
    Director& director() const { return *director_; }
    Scheduler& scheduler() const { return *scheduler_; }
    Input& input() const { return *input_; }
    Faults& faults() const { return *faults_; }
    Journal& journal() const { return *journal_; }
    StandIns& standIns() const { return *standIns_; }

    // ---- the view and the frame ----
    // nullptr until the game gives the engine a view.
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    Size frameSize() const;
    void setContextAttributes(ContextAttributes attributes) { attributes_ = attributes; }
    ContextAttributes contextAttributes() const { return attributes_; }
    void setShowStats(bool show) { showStats_ = show; }
    bool showStats() const { return showStats_; }
    // A zero, negative or undefined interval is a misuse: reported, and the interval stays.
    void setFrameInterval(double seconds);
    double frameInterval() const { return interval_; }

    // ---- the node trees ----
    // Counts changes to any node tree's shape or names (a child added, taken out, renamed or
    // reordered), so that a cached path lookup can tell whether it still holds.
    std::uint64_t treeGeneration() const { return treeGeneration_; }
    void treeChanged() { ++treeGeneration_; }

    // ---- the clock ----
    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }
    // One frame: capture completions, timers, actions and timelines, particles, the
    // transition, then releasing a replaced scene. Does nothing while the loop is stopped or after
    // the end.
    void stepFrame();
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool loopRunning() const { return loopRunning_; }

    // ---- the outside world ----
    void openLink(std::string_view url);
    // The game ends the application; the loop stops for good.
    void endApplication();
    bool ended() const { return ended_; }

    // ---- diagnostics ----
    // Two channels, each journaled and written to the error output:
    //  - a packaging fault: the package lacks what the game asked for (Faults.hpp);
    //  - a misuse: a caller broke a contract of the engine or the harness. The rule for misuse
    //    is one everywhere: a null where a node (or another object) is required asserts with a
    //    message naming the mistake; a bad value (a negative or undefined time, an empty timer
    //    key, a touch off the screen) is clamped to the nearest usable one, or used as given
    //    where its declaration says so, and reported here.
    //    A misuse does not end a strict run, since the clamped value keeps the run meaningful.
    // Reports a packaging fault on behalf of the scene being built or shown.
    void reportFault(std::string kind, std::string what, std::string lookedIn,
                     std::string detail = {});
    // Reports a misuse: journaled as "misuse" (field "what"), written as "misuse: <what>".
    void reportMisuse(std::string what);
    // Adds a journal entry stamped with the time and the scene.
    void record(std::string event, std::vector<std::pair<std::string, std::string>> fields = {});
    // The class of the scene being built, else of the running scene, else "".
    std::string currentSceneClass() const;
    // Used by Scene: the scene under construction.
    void setBuildingScene(std::string sceneClass) { building_ = std::move(sceneClass); }

    // ---- the engine's own ----
    // What only the engine's sources reach (the stepping of nodes' actions), opaque here.
    class Internals;
    Internals& internals() const { return *internals_; }

  private:
    Platform& platform_;
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<Platform> reporting_;
    std::unique_ptr<Faults> faults_;
    std::unique_ptr<StandIns> standIns_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<PictureManifest> pictures_;
    std::unique_ptr<SoundManifest> sounds_;
    std::unique_ptr<Textures> textures_;
    std::unique_ptr<Layouts> layouts_;
    std::unique_ptr<Particles> particles_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Capture> capture_;
    std::unique_ptr<HostBridge> bridge_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Internals> internals_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<View> view_;

    ContextAttributes attributes_;
    bool showStats_ = false;
    double interval_ = 1.0 / 60;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t treeGeneration_ = 0;
    bool loopRunning_ = true;
    bool ended_ = false;
    std::string building_;
};

}  // namespace engine
