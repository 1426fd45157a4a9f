#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/Geometry.hpp"
#include "host/StandInHost.hpp"

namespace engine {
class Engine;
class SoundOutput;
class Node;
class Scene;
}  // namespace engine

namespace host {

struct DeviceDesc {
    engine::StartHook startHook = nullptr;
    std::filesystem::path package;
    // Empty: a fresh temporary folder, removed with the device.
    std::filesystem::path writableFolder;
    engine::Size screen{1920, 1080};
    bool strict = true;
    // Where every launch's mixed sound goes; nullptr: nowhere, and nothing is mixed. It must
    // outlive the device.
    engine::SoundOutput* sound = nullptr;
};

// Runs a whole game in-process the way a phone would: launch through the host's start hook,
// simulated time, touches, host messages, background and foreground, and read-back of
// everything a player and the host would see.
class Device {
  public:
    explicit Device(DeviceDesc desc);
    ~Device();

    // A new launch on the same writable folder: a fresh engine and application object.
    void launch();
    bool launched() const { return engine_ != nullptr; }

    engine::Engine& engine() const;
    StandInHost& host() { return host_; }
    const std::filesystem::path& writableFolder() const { return folder_; }

    // ---- time ----
    // The longest wait one call runs: a day of game time. Anything a test or a player waits
    // for comes far sooner; a longer wait is taken for a mistake, not hours of stepping.
    static constexpr double kLongestWait = 24 * 60 * 60;

    // Runs `seconds` of game time as whole frames, each followed by the host's due answers;
    // all of them, however many. Time stops for a strict run at its first packaging fault. A
    // negative or NaN duration, or one over kLongestWait, is reported as a misuse
    // (Engine::reportMisuse) and runs nothing.
    void advance(double seconds);
    void frames(int count);
    // Steps frames until `condition` holds; false when `maxSeconds` pass first. A bound that
    // advance() would refuse is reported as a misuse and runs nothing: the answer is then
    // whether the condition holds at once.
    bool advanceUntil(const std::function<bool()>& condition, double maxSeconds = 30);
    // The wall time of the slowest frame stepped since the last call, in seconds; 0 when none.
    double takeSlowestFrame();

    // ---- touches (design coordinates, or nodes) ----
    // The node at a path in the running scene: the first name anywhere in the tree, the rest
    // as children ("bg/lock"; PathStart::Anywhere). nullptr when there is none.
    engine::Node* node(std::string_view path) const;
    // The centre of the node's box in world space.
    std::optional<engine::Vec2> locate(std::string_view path) const;
    // Puts finger 0 down anywhere; true when it was claimed. A point outside the design area
    // (no phone can touch there) is reported as a misuse, then delivered.
    bool touchDown(engine::Vec2 point);
    // Move, lift or cancel the finger that is down (nothing happens when none is).
    void touchMove(engine::Vec2 point);
    void touchUp();
    void touchCancel();
    // Down and up at the same point within one frame; true when the touch-down was claimed.
    bool tap(engine::Vec2 point);
    // A tap on the node's centre; false also when there is no such node.
    bool tap(std::string_view path);
    void accelerate(double x, double y, double z);
    void backKey();
    // The application goes to the background and comes back.
    void background();
    void foreground();

    // ---- read-back ----
    // The running scene (the incoming one during a fade), nullptr before the first.
    engine::Scene* scene() const;
    // The running scene's game class, "" before the first scene.
    std::string sceneClass() const;
    // Whether a scene of `sceneClass` runs with no other fading out: it has arrived.
    bool arrivedAt(const std::string& sceneClass) const;
    // The scene's layer (its first child), or nullptr.
    engine::Node* layer() const;
    // The PNG files in the writable folder, in name order.
    std::vector<std::filesystem::path> captures() const;
    // Whether the game asked the application to end.
    bool applicationEnded() const;

  private:
    // Destroys the application, then the engine of the current run.
    void endRun();
    // The whole frames of a wait, or nullopt, reported as a misuse, for one advance() refuses.
    std::optional<long long> framesOf(double seconds);
    void stepFrames(long long count);
    void stepOnce();
    void reportIfOffScreen(engine::Vec2 point);
    // A strict run stops at its first packaging fault.
    bool runFailed() const;

    DeviceDesc desc_;
    std::filesystem::path folder_;
    bool ownsFolder_ = false;
    StandInHost host_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Application> app_;
    std::optional<engine::Vec2> finger_;
    double slowestFrame_ = 0;
};

}  // namespace host
