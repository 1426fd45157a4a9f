#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Action.hpp"
#include "engine/core/Geometry.hpp"

// The action vocabulary the game composes its timed behaviour from.
namespace engine::act {

ActionPtr wait(double seconds);
ActionPtr moveTo(double seconds, Vec2 target);
// Relative moves add up when several run on one node at once.
ActionPtr moveBy(double seconds, Vec2 delta);
ActionPtr scaleTo(double seconds, double scale);
ActionPtr scaleTo(double seconds, double sx, double sy);
ActionPtr fadeTo(double seconds, int opacity);
ActionPtr tintTo(double seconds, Color3 color);
ActionPtr rotateTo(double seconds, double degrees);
ActionPtr rotateBy(double seconds, double degrees);
ActionPtr show();
ActionPtr hide();
// Runs `fn` when reached. It may stop actions, change the scene or remove listeners.
ActionPtr call(std::function<void()> fn);

// Each step after the previous; time left over by a step flows into the next in the same frame.
ActionPtr sequence(std::vector<ActionPtr> steps);
template <class... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(A));
    (list.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(list));
}
// All at once; lasts as long as the longest.
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(A));
    (list.push_back(std::forward<A>(parts)), ...);
    return spawn(std::move(list));
}
// `times` cycles of `action`, each restarted with the time the last one left over. An action
// that takes no time runs one cycle a frame.
ActionPtr repeat(ActionPtr action, unsigned times);
// Never finishes; each cycle keeps the exact period of `action` (one cycle a frame if it takes
// no time). Meant to run on a node itself: inside another action it plays a single cycle.
ActionPtr forever(ActionPtr action);

// Eases re-time the whole of the action they wrap; the wrapped action still starts at 0 and
// ends at 1 exactly.
ActionPtr bounceInOut(ActionPtr action);
ActionPtr exponentialInOut(ActionPtr action);
ActionPtr cubicIn(ActionPtr action);
ActionPtr cubicInOut(ActionPtr action);

// Shows the pictures in turn on a sprite target, `secondsPerFrame` each; any other target is
// left alone. Missing pictures are skipped: their share keeps the picture before (they are
// reported as packaging faults when the animation first starts on a sprite).
ActionPtr frames(std::vector<std::string> pictures, double secondsPerFrame);

}  // namespace engine::act

namespace engine::ease {
// The easing curves, mapping progress 0–1 to eased progress.
double bounceOut(double t);
double bounceInOut(double t);
double exponentialInOut(double t);
double cubicIn(double t);
double cubicInOut(double t);
}  // namespace engine::ease
