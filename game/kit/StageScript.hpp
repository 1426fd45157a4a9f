#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/action/Action.hpp"
#include "engine/scene/Node.hpp"

class loadAd;

// A timed show written as rows: each row waits, then plays an animation on a node's timeline,
// starts a sound and takes an optional step of the scene. A row with a name journals it
// ("stage", name=...) when it runs, so tests wait for stages by name rather than by seconds.

template <class Scene>
struct StageRow {
    // Journaled when the row runs; empty: the row is not journaled.
    std::string_view name = {};
    // Seconds after the previous row (0: at the same moment).
    double wait = 0;
    // A path below the script's root ("" the root itself), whose timeline the row drives.
    std::string_view node = {};
    // The timeline first holds this frame (−1: no hold).
    int holdAt = -1;
    // Played on the node's timeline; empty: none.
    std::string_view animation = {};
    bool loop = false;
    std::string_view sound = {};
    bool soundLoops = false;
    // What a row cannot say, given the scene; null: nothing. A captureless lambda written in
    // a table that is a static member of the scene may reach its private members.
    void (*step)(Scene&) = nullptr;
};

// A row with its node found and its step bound; what stageScript() runs.
struct StageCue {
    std::string_view name = {};
    double wait = 0;
    engine::Node* node = nullptr;
    int holdAt = -1;
    std::string_view animation = {};
    bool loop = false;
    std::string_view sound = {};
    bool soundLoops = false;
    std::function<void()> step = {};
};

// The cues as one action sequence for `scene` to run (wrap it in forever() for a loop). The
// nodes must run their timelines by the time a cue reaches them.
engine::ActionPtr stageSequence(loadAd& scene, std::vector<StageCue> cues);

// The node a row drives, below `root`. A missing one is a packaging fault and drives nothing:
// the show goes on over the stand-ins of a damaged layout, its sounds and steps included.
engine::Node* drivenNode(engine::Node& root, std::string_view path);

// The rows as one action sequence for `scene` to run; their nodes are found below `root` now
// (a missing one is a packaging fault). The table must outlive the sequence.
template <class Scene>
engine::ActionPtr stageScript(Scene& scene, engine::Node& root,
                              std::span<const StageRow<Scene>> rows);

// ---- implementation ----

template <class Scene>
engine::ActionPtr stageScript(Scene& scene, engine::Node& root,
                              std::span<const StageRow<Scene>> rows) {
    std::vector<StageCue> cues;
    cues.reserve(rows.size());
    for (const StageRow<Scene>& row : rows) {
        const bool drivesNode = row.holdAt >= 0 || !row.animation.empty();
        cues.push_back(
            {.name = row.name,
             .wait = row.wait,
             .node = drivesNode ? drivenNode(root, row.node) : nullptr,
             .holdAt = row.holdAt,
             .animation = row.animation,
             .loop = row.loop,
             .sound = row.sound,
             .soundLoops = row.soundLoops,
             .step = row.step ? std::function<void()>([&scene, step = row.step] { step(scene); })
                              : std::function<void()>()});
    }
    return stageSequence(scene, std::move(cues));
}
