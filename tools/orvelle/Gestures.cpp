#include "Gestures.hpp"

#include <algorithm>
#include <variant>

#include "engine/scene/Node.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

// Rubbing wiggles this far around the target's centre, less for a smaller box.
constexpr double kRubReach = 2;

struct Resolved {
    engine::Vec2 point;
    engine::Rect box;  // the target's box in world space; a point's is empty
    std::string error;
};

engine::Rect worldBox(const engine::Node& node) {
    engine::Rect box = node.boundingBox();
    return node.parent() ? node.parent()->toWorldTransform().applyToRect(box) : box;
}

Resolved resolve(const host::Device& device, const Target& target) {
    if (const auto* point = std::get_if<engine::Vec2>(&target)) {
        return {*point, {*point, {}}, {}};
    }
    const std::string& path = std::get<std::string>(target);
    const engine::Node* node = device.node(path);
    auto centre = device.locate(path);
    if (!node || !centre) {
        return {{}, {}, "no node '" + path + "' in " + device.sceneClass()};
    }
    return {*centre, worldBox(*node), {}};
}

// What the first of two resolved targets lacks, if either does.
std::optional<std::string> firstError(const Resolved& first, const Resolved& second) {
    for (const Resolved* end : {&first, &second}) {
        if (!end->error.empty()) {
            return end->error;
        }
    }
    return std::nullopt;
}

// Resolves `target` and touches its point with `touch`, or says which node is missing.
template <typename Touch>
std::optional<std::string> touchAt(host::Device& device, const Target& target, Touch touch) {
    Resolved at = resolve(device, target);
    if (!at.error.empty()) {
        return at.error;
    }
    touch(at.point);
    return std::nullopt;
}

void moveThrough(host::Device& device, engine::Vec2 from, engine::Vec2 to, int moves) {
    for (int i = 1; i <= moves; ++i) {
        device.frames(1);
        device.touchMove(from + (to - from) * (static_cast<double>(i) / moves));
    }
}

void wiggleInside(host::Device& device, const Resolved& target, int moves) {
    double reachX = std::min(kRubReach, target.box.size.width / 2 * 0.9);
    double reachY = std::min(kRubReach, target.box.size.height / 2 * 0.9);
    if (target.box.size.width <= 0 && target.box.size.height <= 0) {
        reachX = reachY = kRubReach;  // a bare point: wiggle around it
    }
    for (int i = 0; i < moves; ++i) {
        double side = i % 2 == 0 ? 1 : -1;
        double lift = (i / 2) % 2 == 0 ? 1 : -1;
        device.frames(1);
        device.touchMove(target.point + engine::Vec2{side * reachX, lift * side * reachY});
    }
}

}  // namespace

std::optional<std::string> play(host::Device& device, const step::Tap& tap) {
    return touchAt(device, tap.target, [&](engine::Vec2 point) { device.tap(point); });
}

std::optional<std::string> play(host::Device& device, const step::Down& down) {
    return touchAt(device, down.target, [&](engine::Vec2 point) { device.touchDown(point); });
}

std::optional<std::string> play(host::Device& device, const step::Move& move) {
    return touchAt(device, move.target, [&](engine::Vec2 point) { device.touchMove(point); });
}

std::optional<std::string> play(host::Device& device, const step::Drag& drag) {
    Resolved from = resolve(device, drag.from);
    Resolved to = resolve(device, drag.to);
    if (auto error = firstError(from, to)) {
        return error;
    }
    device.touchDown(from.point);
    moveThrough(device, from.point, to.point, drag.moves);
    device.frames(1);
    device.touchUp();
    return std::nullopt;
}

std::optional<std::string> play(host::Device& device, const step::Rub& rub) {
    Resolved from = resolve(device, rub.from);
    Resolved onto = resolve(device, rub.to);
    if (auto error = firstError(from, onto)) {
        return error;
    }
    device.touchDown(from.point);
    moveThrough(device, from.point, onto.point, 1);
    wiggleInside(device, onto, rub.moves);
    device.frames(1);
    device.touchUp();
    return std::nullopt;
}

}  // namespace orvelle
