// The make-up's tools in the player's finger: picking one up, rubbing it over its zone step
// by step, the completed colour and the release.
#include <string_view>
#include <vector>

#include "activities/make-up/GamePlaySceneMakeUp.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "kit/StageScript.hpp"
#include "services/Touches.hpp"

namespace {

using namespace makeup;

constexpr std::string_view kRubbingSound = "sounds/handSpa/rubbing-sound.mp3";
constexpr std::string_view kToolHome = "sounds/handSpa/1st-time-towel-use.mp3";
// The stage timeline's frame without a hint.
constexpr int kNoHint = 0;
constexpr double kToolReturn = 0.2;
// After a release the tool rests this long before it can be picked up again.
constexpr double kRestAfterRelease = 0.2;
constexpr double kCompletionZoomSeconds = 0.5;
constexpr double kCompletionZoom = 0.9;
constexpr double kDanceSeconds = 3.333;
// The buttons' loop between choices.
constexpr std::string_view kButtonsLoop = "animation2";

}  // namespace

// The tools see the touch first, but Wardrobe gets it in every case and its answer is the one
// returned.
bool GamePlaySceneMakeUp::touchDownContent(const engine::Touch& touch) {
    pickUp(touch.location);
    return Wardrobe::touchDownContent(touch);
}

void GamePlaySceneMakeUp::pickUp(engine::Vec2 at) {
    for (int u : kPickUpOrder) {
        const ToolUse& use = kToolUses[u];
        Use& state = uses_[u];
        if (!hits(*state.tool, at) || !state.toolReady) {
            continue;
        }
        playEffect(kSelectionSound);
        stageTimeline->holdAt(kNoHint);
        cutReaction();
        if (use.heldPose >= 0) {
            figureTimeline().holdAt(use.heldPose);
        }
        state.tool->stopAllActions();
        state.rubbing.pickUp();
        stageTimeline->play(use.hint, false);
    }
}

void GamePlaySceneMakeUp::touchMoveContent(const engine::Touch& touch) {
    Wardrobe::touchMoveContent(touch);
    const engine::Vec2 at = layerPoint(touch);
    for (int u = 0; u < kToolUseCount; ++u) {
        // Completion clears toolReady, so later moves of the same touch no longer drag a tool that
        // is on its way home.
        if (uses_[u].toolReady && uses_[u].toolHeld()) {
            rub(u, at);
        }
    }
}

void GamePlaySceneMakeUp::rub(int u, engine::Vec2 at) {
    const ToolUse& use = kToolUses[u];
    Use& state = uses_[u];
    // The tool must be moved before the rubbing is tested, since the test compares the tool's box
    // with the zones.
    state.tool->setPosition(at);
    toolSparkle->setPosition(at);
    trailEffect->stop();
    // The second zone is null for the lipsticks and the foam, which name only one, so it must not
    // be passed on.
    const RubMove move = state.zones[1]
                             ? state.rubbing.rub(*state.tool, {state.zones[0], state.zones[1]})
                             : state.rubbing.rub(*state.tool, {state.zones[0]});
    if (move.what != Rub::Stepped && move.what != Rub::Completed) {
        return;
    }
    stageTimeline->holdAt(kNoHint);
    if (move.firstContact) {
        playEffect(kRubbingSound, true);
    }
    // Restarted only when it has stopped; a reset at each stroke would begin the effect anew again
    // and again.
    if (!toolSparkle->active()) {
        toolSparkle->reset();
    }
    if (move.what == Rub::Stepped) {
        step(use);
    } else {
        complete(u);
    }
}

// One step moves each layer by a single opacity unit: with the new lips at 40 and the own lips at
// 215, the result is 41 and 214. The rising layer is raised here apart from the list, so listing
// it in `stepped` as well would count it twice.
void GamePlaySceneMakeUp::step(const ToolUse& use) {
    engine::Sprite& rising = *face_[static_cast<int>(use.rising)];
    rising.setOpacity(rising.opacity() + 1);
    for (const Step& change : use.stepped) {
        // Unused places of the list hold None, whose face_ pointer is null.
        if (change.layer != Face::None) {
            engine::Sprite& layer = *face_[static_cast<int>(change.layer)];
            layer.setOpacity(layer.opacity() + change.delta);
        }
    }
}

// The colour is in: the tool goes home, the bride reacts, the camera is offered. The
// reaction runs on its own node, so that a new choice (which stops the tool) or a pick-up
// (which cuts it short) cannot lose its closing steps.
void GamePlaySceneMakeUp::complete(int u) {
    using namespace engine::act;
    const ToolUse& use = kToolUses[u];
    figure().run(scaleTo(kCompletionZoomSeconds, kCompletionZoom));
    stopAllEffect();
    for (const Final& final : use.finals) {
        if (final.layer != Face::None) {
            face_[static_cast<int>(final.layer)]->setOpacity(final.opacity);
        }
    }
    toolSparkle->stop();
    sparkle->reset();
    uses_[u].toolReady = false;
    engine::Sprite* tool = uses_[u].tool;
    tool->run(sequence(moveTo(kToolReturn, kRestPoint), call([tool] { tool->setVisible(false); })));
    std::vector<StageCue> cues;
    cues.push_back({.name = "tool home", .wait = kToolReturn, .sound = kToolHome});
    for (const AfterSound& sound : use.afterSounds) {
        if (!sound.file.empty()) {
            cues.push_back({.wait = sound.wait, .sound = sound.file});
        }
    }
    cues.push_back({.name = "bride dances", .node = &figure(), .animation = "dance"});
    cues.push_back(
        {.wait = kDanceSeconds, .node = &figure(), .animation = kIdlePose, .loop = true});
    cues.push_back({.name = "camera offered", .step = [this] { endReaction(); }});
    reaction->stopAllActions();
    reaction->run(stageSequence(*this, std::move(cues)));
}

// A tool taken up again while the bride still reacts: she stops and the reaction's closing
// steps come at once.
void GamePlaySceneMakeUp::cutReaction() {
    if (reaction->runningActions() == 0) {
        return;
    }
    reaction->stopAllActions();
    figureTimeline().play(kIdlePose, true);
    endReaction();
}

void GamePlaySceneMakeUp::endReaction() {
    buttonsTimeline().play(kButtonsLoop, true);
    itemBusy = false;
    cameraButton->stopAllActions();
    cameraButton->setScale(1, 1);
    offerCamera();
}

void GamePlaySceneMakeUp::touchUpContent(const engine::Touch& touch) {
    Wardrobe::touchUpContent(touch);
    for (int u = 0; u < kToolUseCount; ++u) {
        if (uses_[u].toolHeld()) {
            release(u);
        }
    }
}

// Back to the rest point with the progress kept; ready again after a short rest (a choice
// meanwhile stops the trip).
void GamePlaySceneMakeUp::release(int u) {
    using namespace engine::act;
    stopAllEffect();
    uses_[u].rubbing.release();
    uses_[u].toolReady = false;
    toolSparkle->stop();
    if (kToolUses[u].heldPose >= 0) {
        figureTimeline().play(kIdlePose, true);
    }
    engine::Sprite* tool = uses_[u].tool;
    tool->run(sequence(moveTo(kToolReturn, kRestPoint), wait(kRestAfterRelease), call([this, u] {
                           pulse(*uses_[u].tool);
                           uses_[u].toolReady = true;
                       })));
}
