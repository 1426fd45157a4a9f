#pragma once

#include <memory>
#include <string_view>

#include "services/loadBanner.hpp"

namespace engine {
class Scene;
}

// Second base of every scene layer: the global scene-touch gate, two endless tweens, the one
// way of changing scenes and numbered frame animations. Constructing one opens the gate.
class Animations : public loadBanner {
  public:
    explicit Animations(engine::Engine& engine);

    // The gate is the stored flag "touchState", shared by every scene and dialog.
    void enableSceneTouch();
    void disableSceneTouch();
    bool isSceneTouchEnable() const;

    // Endless pulse: wait d, scale to s1 in d, wait d, scale to s2 in d, bounce-eased.
    void scaleUpDown(engine::Node& node, double d, double s1, double s2);
    // Endless there-and-back move by (dx, dy) in d each way, exponentially eased.
    void shakeNodeEase(engine::Node& node, double dx, double dy, double d);

    // Replaces the running scene by `scene` with a 0.5 s fade; the old one is released later
    // and keeps quiet until then (no sound, no message to the host).
    void runScene(std::unique_ptr<engine::Scene> scene);
    // Exactly runScene: the interstitial is requested separately.
    void runWithInterScene(std::unique_ptr<engine::Scene> scene);

    // Shows prefix + number + ".png" for numbers 0 … count − 1 (or back down when `reverse`),
    // `delay` seconds each, `loops` times (−1 as unsigned: for ever in practice).
    void playAnimation(engine::Node& node, int count, std::string_view prefix, double delay,
                       unsigned loops, bool reverse);
};
