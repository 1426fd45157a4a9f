/*
 * Pairs nodes with their timelines in load, then start hands each timeline to its node, so load
 * has to come first.
 */
#include "kit/AnimatedNodes.hpp"

#include "engine/layout/Layouts.hpp"
#include "engine/scene/Node.hpp"

void AnimatedNodes::load(engine::Layouts& layouts, engine::Node& root,
                         std::span<const AnimatedPart> parts) {
    // Clearing first lets a second load replace the earlier pairs, so part numbers always refer to
    // the latest list.
    pairs_.clear();
    for (const AnimatedPart& part : parts) {
        pairs_.push_back({root.path(part.node),
                          engine::Held<engine::Timeline>(layouts.timeline(part.timeline))});
    }
}

void AnimatedNodes::start() {
    for (Pair& pair : pairs_) {
        pair.node->runTimeline(pair.timeline.take());
    }
}
