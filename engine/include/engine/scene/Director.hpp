#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Scene;

// Keeps the scene on stage and runs the changes between scenes.
//
// The first scene runs without a transition: entered, then its entrance finished at once.
// A replacement starts a fade at once: the new scene is entered when the fade starts and gets
// "entrance finished" when it ends; the old scene exits then and is released at the end of
// that frame. A change during a fade cuts it: the scene fading out exits at once, and the one
// fading in is replaced without ever getting "entrance finished". No scene object is reused.
class Director {
  public:
    explicit Director(Engine& engine);
    ~Director();

    void runFirst(std::unique_ptr<Scene> scene);
    // Fades to `scene` over `seconds`. A change asked for during a fade first cuts it (see
    // above). A negative or undefined time is a misuse: reported, and taken as 0.
    void replaceWithFade(std::unique_ptr<Scene> scene, double seconds = 0.5);

    // The newest scene: the incoming one during a fade. nullptr before the first scene.
    Scene* runningScene() const;
    // The scene that is fading out, or nullptr.
    Scene* outgoingScene() const;
    bool inTransition() const;
    // How far the fade is, 0–1 (1 outside a fade).
    double fadeProgress() const;

    // Called by the frame loop: advances the fade, then releases what was replaced.
    void advanceTransition(double dt);
    void releaseReplaced();

  private:
    void finishTransition();
    // Ends the fade without finishing the entrance: the scene fading out exits.
    void cutFade();
    // Exits a scene that leaves the stage and parks it for the release step.
    void retire(std::unique_ptr<Scene> scene);

    Engine& engine_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    // Scenes replaced this frame; several when changes follow each other within one frame.
    std::vector<std::unique_ptr<Scene>> released_;
    bool fading_ = false;
    double fadeLength_ = 0;
    double fadeElapsed_ = 0;
    std::uint64_t fadeStartFrame_ = 0;
};

}  // namespace engine
