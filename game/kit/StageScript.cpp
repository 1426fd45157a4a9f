/*
 * Turns timed cues into one action sequence, a wait and a call for each, where the call journals
 * the name, drives the timeline, starts the sound and takes the step, in that order.
 */
#include "kit/StageScript.hpp"

#include <cassert>
#include <string>
#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Timeline.hpp"
#include "services/loadAd.hpp"

namespace {

void runCue(loadAd& scene, const StageCue& cue) {
    if (!cue.name.empty()) {
        scene.engine().record("stage", {{"name", std::string(cue.name)}});
    }
    if (cue.node) {
        engine::Timeline* timeline = cue.node->timeline();
        assert(timeline && "stage script: the row's node runs no timeline");
        // Frame 0 is a real hold, so only negative values skip it. The hold comes before the play,
        // so an animation in the same row has the last word.
        if (cue.holdAt >= 0) {
            timeline->holdAt(cue.holdAt);
        }
        if (!cue.animation.empty()) {
            timeline->play(cue.animation, cue.loop);
        }
    }
    if (!cue.sound.empty()) {
        scene.playEffect(cue.sound, cue.soundLoops);
    }
    if (cue.step) {
        cue.step();
    }
}

}  // namespace

engine::Node* drivenNode(engine::Node& root, std::string_view path) {
    if (engine::Node* found = root.findPath(path)) {
        return found;
    }
    root.path(path);  // reports it
    return nullptr;
}

engine::ActionPtr stageSequence(loadAd& scene, std::vector<StageCue> cues) {
    using namespace engine::act;
    std::vector<engine::ActionPtr> actions;
    actions.reserve(2 * cues.size());
    for (StageCue& cue : cues) {
        actions.push_back(wait(cue.wait));
        // The wait is read first because the cue is moved away here, into the callback that keeps
        // it.
        actions.push_back(call([&scene, cue = std::move(cue)] { runCue(scene, cue); }));
    }
    return sequence(std::move(actions));
}
