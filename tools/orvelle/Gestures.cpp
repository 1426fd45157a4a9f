#include "Gestures.hpp"

#include <algorithm>
#include <variant>

#include "EventLog.hpp"
#include "SceneTree.hpp"
#include "Tokens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

// Rubbing wiggles this far around the target's centre, less for a smaller box.
constexpr double kRubReach = 2;

// When `error` is not empty, the point and the box hold only defaults and must not be used.
struct Resolved {
    engine::Vec2 point;
    engine::Rect box;  // the target's box in world space; a point's is empty
    std::string error;
};

// Whether a node target must be reachable: where the finger goes down, not where it goes to
// (a drop zone may well be hidden or lie under what is dropped on it).
enum class Reach { Needed, NotNeeded };

// A point is touched as it is; a node at its centre.
Resolved resolve(const host::Device& device, const Target& target, Reach reach = Reach::Needed) {
    if (const auto* point = std::get_if<engine::Vec2>(&target)) {
        return {*point, {*point, {}}, {}};
    }
    const NodeTarget named = splitNodeTarget(std::get<std::string>(target));
    const engine::Node* node = device.node(named.path);
    auto centre = device.locate(named.path);
    if (!node || !centre) {
        return {{}, {}, noSuchNode(device.scene(), named.path)};
    }
    return {*centre + named.offset, worldBox(*node),
            reach == Reach::Needed ? unreachable(*node, *device.scene()) : std::string()};
}

// Resolves `target`, first letting up to `within` seconds pass for it to become reachable.
Resolved resolveWithin(host::Device& device, const Target& target, std::optional<double> within) {
    if (within) {
        device.advanceUntil([&] { return resolve(device, target).error.empty(); }, *within);
    }
    Resolved at = resolve(device, target);
    if (!at.error.empty() && within) {
        at.error += " after " + formatNumber(*within) + " s";
    }
    return at;
}

// What the first of two resolved targets lacks, if either does.
std::optional<std::string> firstError(const Resolved& first, const Resolved& second) {
    // With both targets missing, the first one is reported.
    for (const Resolved* end : {&first, &second}) {
        if (!end->error.empty()) {
            return end->error;
        }
    }
    return std::nullopt;
}

// Resolves `target` and touches its point with `touch`, or says which node is missing.
template <typename Touch>
std::optional<std::string> touchAt(const Finger& finger, const Target& target, Touch touch,
                                   std::optional<double> within = std::nullopt) {
    Resolved at = resolveWithin(finger.device(), target, within);
    if (!at.error.empty()) {
        return at.error;
    }
    touch(at.point);
    return std::nullopt;
}

// Move i of n lands at i/n of the way: four moves from x 0 to x 100 touch 25, 50, 75 and 100. The
// start is left out because the finger is already there, and with no moves the finger stays put.
void moveThrough(host::Device& device, engine::Vec2 from, engine::Vec2 to, int moves) {
    for (int i = 1; i <= moves; ++i) {
        device.frames(1);
        device.touchMove(from + (to - from) * (static_cast<double>(i) / moves));
    }
}

void wiggleInside(host::Device& device, const Resolved& target, int moves) {
    // Nine tenths of half the box keeps the finger inside its edges: a width of 3 gives a reach of
    // 1.35, a width of 40 the full 2.
    double reachX = std::min(kRubReach, target.box.size.width / 2 * 0.9);
    double reachY = std::min(kRubReach, target.box.size.height / 2 * 0.9);
    if (target.box.size.width <= 0 && target.box.size.height <= 0) {
        reachX = reachY = kRubReach;  // a bare point: wiggle around it
    }
    // Four moves visit the four corners along the two diagonals, (+,+), (-,-), (+,-), (-,+), and
    // then the pattern repeats, so consecutive moves never end on the same spot.
    for (int i = 0; i < moves; ++i) {
        double side = i % 2 == 0 ? 1 : -1;
        double lift = (i / 2) % 2 == 0 ? 1 : -1;
        device.frames(1);
        device.touchMove(target.point + engine::Vec2{side * reachX, lift * side * reachY});
    }
}

// The events since `from` that the game made, a misuse of the device (a touch off the
// screen) set aside.
std::size_t answers(const EventLog& log, std::size_t from) {
    const auto& entries = log.entries();
    return static_cast<std::size_t>(
        std::count_if(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                      [](const engine::JournalEntry& entry) { return entry.event != "misuse"; }));
}

// Whether a scene was built since `from`: the touch-down led to another scene.
bool sceneBuilt(const EventLog& log, std::size_t from) {
    return !eventsSince(log, from, "scene built").empty();
}

}  // namespace

void Finger::down(engine::Vec2 point) {
    // What stands there and whether touches are on, before the handler can change either.
    const engine::Scene* scene = device_.scene();
    const engine::Node* hit = scene ? nodeAt(*scene, point) : nullptr;
    engine::JournalEntry entry{
        .time = device_.engine().time(),
        .scene = device_.sceneClass(),
        .event = std::string(kTouchEvent),
        .fields = {{"at", formatPoint(point)}, {"hit", hit ? nameForPeople(*hit, *scene) : ""}}};
    const bool open = touchesOn(device_.engine());
    const std::size_t before = log_.size();
    const bool claimed = device_.touchDown(point);
    entry.fields.emplace_back("outcome", claimed ? "claimed"
                                         : !open ? "refused"
                                         : hit   ? "unclaimed"
                                                 : "missed");
    entry.fields.emplace_back("caused", std::to_string(answers(log_, before)));
    if (sceneBuilt(log_, before)) {
        entry.fields.emplace_back("changed", "scene");
    }
    log_.add(std::move(entry));
}

std::optional<std::string> play(Finger& finger, const step::Tap& tap) {
    return touchAt(
        finger, tap.target,
        [&](engine::Vec2 point) {
            finger.down(point);
            finger.device().touchUp();
        },
        tap.within);
}

std::optional<std::string> play(Finger& finger, const step::Down& down) {
    return touchAt(
        finger, down.target, [&](engine::Vec2 point) { finger.down(point); }, down.within);
}

std::optional<std::string> play(Finger& finger, const step::Move& move) {
    Resolved to = resolve(finger.device(), move.target, Reach::NotNeeded);
    if (!to.error.empty()) {
        return to.error;
    }
    finger.device().touchMove(to.point);
    return std::nullopt;
}

std::optional<std::string> play(Finger& finger, const step::Drag& drag) {
    host::Device& device = finger.device();
    Resolved from = resolve(device, drag.from);
    Resolved to = resolve(device, drag.to, Reach::NotNeeded);
    if (auto error = firstError(from, to)) {
        return error;
    }
    finger.down(from.point);
    moveThrough(device, from.point, to.point, drag.moves);
    device.frames(1);
    device.touchUp();
    return std::nullopt;
}

std::optional<std::string> play(Finger& finger, const step::Rub& rub) {
    host::Device& device = finger.device();
    Resolved from = resolve(device, rub.from);
    Resolved onto = resolve(device, rub.to, Reach::NotNeeded);
    if (auto error = firstError(from, onto)) {
        return error;
    }
    finger.down(from.point);
    moveThrough(device, from.point, onto.point, 1);
    wiggleInside(device, onto, rub.moves);
    device.frames(1);
    device.touchUp();
    return std::nullopt;
}

}  // namespace orvelle
