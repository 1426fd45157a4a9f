#pragma once

#include <array>
#include <memory>
#include <vector>

#include "activities/make-up/MakeUpCatalogue.hpp"
#include "engine/core/Held.hpp"
#include "engine/layout/Timeline.hpp"
#include "kit/RubTool.hpp"
#include "kit/Wardrobe.hpp"

namespace engine {
class Node;
class ParticleEffect;
class Sprite;
}  // namespace engine

// The make-up activity: category buttons open a grid of colours (blush-on, two sets of
// lipstick, eye shadow, lashes) and face stones. A chosen colour prepares its tool, which the
// player picks up and rubs over the face until the colour is in; the stones fly onto the face.
class GamePlaySceneMakeUp : public Wardrobe {
  public:
    explicit GamePlaySceneMakeUp(engine::Engine& engine);
    ~GamePlaySceneMakeUp() override;
    // A fresh scene of this activity, ready to be run.
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

  protected:
    void buildContent() override;
    void enterContent() override;
    bool touchDownContent(const engine::Touch& touch) override;
    void touchMoveContent(const engine::Touch& touch) override;
    void touchUpContent(const engine::Touch& touch) override;
    void leavingThroughNext() override;
    void categoryOpened(int category) override;
    void itemChosen(int category, int item) override;

  private:
    // One tool use's nodes and state (in kToolUses' order).
    struct Use {
        engine::Sprite* tool = nullptr;
        std::array<engine::Node*, 2> zones{};
        // Shown at the rest point and may be picked up.
        bool toolReady = false;
        // The progress (the rising layer's opacity), whether the tool is held, and whether it
        // has been on target since (the looping rubbing sound plays meanwhile).
        RubTool rubbing;
        bool toolHeld() const { return rubbing.held(); }
    };

    void findToolsAndFace();
    // Hides the tools, places them at the rest point and makes their uses not ready.
    void putToolsAway();
    void offerTool(int use, int item);
    void pulse(engine::Node& tool);

    void pickUp(engine::Vec2 at);
    void rub(int use, engine::Vec2 at);
    void step(const makeup::ToolUse& use);
    void complete(int use);
    // Ends a running reaction to a completed colour at once, with its closing steps.
    void cutReaction();
    // The reaction's closing steps: the buttons' loop, the categories, the camera.
    void endReaction();
    void release(int use);

    std::array<Use, makeup::kToolUseCount> uses_;
    // By Face value; null for Face::None.
    std::array<engine::Sprite*, makeup::kFaceCount> face_{};
    std::vector<engine::Node*> hiddenPreviews_;
    // The stage's timeline (the hints; frame 0 is the still pose), run from the entry on.
    engine::Held<engine::Timeline> stageTimeline;
    // Follows the tool in use; in the layer from the entry on.
    engine::Held<engine::ParticleEffect> toolSparkle;
    // Runs the bride's reaction to a completed colour; in the layer from the entry on.
    engine::Held<engine::Node> reaction;
};
