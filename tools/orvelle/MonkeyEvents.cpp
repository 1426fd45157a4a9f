/*
 * Chooses what the monkey does next and words each step as a scenario line. nextEvent() draws an
 * event by weight through anyEvent(), aiming touches with the help of the running scene's node
 * tree, and puts a lift in front when a finger is still down. Each action passes through asStep(),
 * which stores its line beside it, so that the caller can write the line and play the action from
 * one object. The caller keeps the finger's state by running fingerDownAfter() over the steps it
 * plays. The order of the draws matters, because each one advances the shared Chance.
 */
#include "MonkeyEvents.hpp"

#include <array>
#include <cmath>

#include "MonkeyHostTexts.hpp"
#include "Tokens.hpp"
#include "engine/app/View.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "host/Device.hpp"

namespace orvelle {

namespace {

// Waits are drawn in frames and stored in seconds: 30 frames make 0.5 s.
constexpr double kFrame = 1.0 / 60;
// Targets keep this far from the edges: a rub wiggles around its target, and no finger may
// leave the screen.
constexpr double kMargin = 3;

// Falls back to 960 by 640 while there is no view, so that a point can be drawn even then.
engine::Size designSize(const host::Device& device) {
    const engine::View* view = device.engine().view();
    return view ? view->designSize() : engine::Size{960, 640};
}

// Hundredths, so that the scenario line names the very point that was touched.
engine::Vec2 rounded(engine::Vec2 point) {
    // For example, 12.3456 becomes 12.35.
    return {std::round(point.x * 100) / 100, std::round(point.y * 100) / 100};
}

// Both ends are included: on a 960 by 640 screen x runs from 3 to 957 and y from 3 to 637.
bool onScreen(engine::Vec2 point, engine::Size screen) {
    return point.x >= kMargin && point.y >= kMargin && point.x <= screen.width - kMargin &&
           point.y <= screen.height - kMargin;
}

// The world centres of the nodes a player can see: shown, not transparent, with an area.
void collectVisible(const engine::Node& node, engine::Size screen,
                    std::vector<engine::Vec2>& centres) {
    // A hidden node ends the walk for its whole subtree. A transparent or empty one, below, is
    // only left out itself, and its children are still visited.
    if (!node.visible()) {
        return;
    }
    const engine::Size size = node.contentSize();
    if (node.opacity() > 0 && size.width > 0 && size.height > 0) {
        const engine::Vec2 centre = node.boundingBox().centre();
        // The centre is converted through the parent, not through the node itself; a root has no
        // parent and its centre is taken as it is.
        const engine::Vec2 world = node.parent() ? node.parent()->toWorld(centre) : centre;
        if (onScreen(world, screen)) {
            centres.push_back(rounded(world));
        }
    }
    for (const auto& child : node.children()) {
        collectVisible(*child, screen, centres);
    }
}

engine::Vec2 randomPoint(Chance& chance, engine::Size screen) {
    const auto along = [&chance](double length) {
        // Whole steps with both margins included: a length of 960 gives a span of 954, a draw of 0
        // to 954 and a coordinate of 3 to 957. The length must be at least twice the margin, as a
        // negative span has no unsigned value.
        const auto span = static_cast<std::uint64_t>(length - 2 * kMargin);
        return kMargin + static_cast<double>(chance.below(span + 1));
    };
    const double x = along(screen.width);
    return {x, along(screen.height)};
}

// A visible node's centre three times in four, else anywhere on the screen.
engine::Vec2 target(Chance& chance, const host::Device& device) {
    const engine::Size screen = designSize(device);
    std::vector<engine::Vec2> centres;
    if (const engine::Scene* scene = device.scene()) {
        collectVisible(*scene, screen, centres);
    }
    // With no visible centre the test stops early and takes no draw for the one-in-four choice. It
    // also keeps the index below from being drawn on an empty list.
    if (centres.empty() || chance.oneIn(4)) {
        return randomPoint(chance, screen);
    }
    return centres[chance.index(centres.size())];
}

// Mostly a few frames, sometimes up to a second, now and then a few seconds.
int waitFrames(Chance& chance) {
    // Six waits in ten last 1 to 10 frames, three 11 to 60, and one 61 to 240, which is up to 4 s.
    constexpr std::array<int, 3> kWeights = {6, 3, 1};
    switch (chance.weighted(kWeights)) {
        case 0:
            return chance.between(1, 10);
        case 1:
            return chance.between(11, 60);
        default:
            return chance.between(61, 240);
    }
}

// The line is made from the action already stored in the step, because the parameter has been
// moved from by then.
Step asStep(Action action) {
    Step step{.action = std::move(action)};
    step.source = scenarioLine(step.action);
    return step;
}

MonkeyEvent single(Action action) {
    return {{asStep(std::move(action))}};
}

// The values index kKindWeights, so the two must stay in the same order and of the same length.
enum Kind {
    TapKind,
    DragKind,
    RubKind,
    DownKind,
    MoveKind,
    UpKind,
    CancelKind,
    BackKind,
    AwayKind,
    WaitKind,
    HostKind
};
// The weights add up to 100 and so read as percentages: 40 for a tap, 25 for a wait, 8 for a host
// message.
constexpr std::array<int, 11> kKindWeights = {40, 6, 4, 4, 4, 3, 2, 2, 2, 25, 8};

}  // namespace

// True for the gestures that put a finger down, whether or not they lift it again. Move is not
// among them.
bool startsTouch(const Action& action) {
    return std::holds_alternative<step::Tap>(action) ||
           std::holds_alternative<step::Down>(action) ||
           std::holds_alternative<step::Drag>(action) || std::holds_alternative<step::Rub>(action);
}

// Draws an event without regard to the finger, so a move, lift or cancel can come up while none is
// down; nextEvent() deals with the opposite case.
MonkeyEvent anyEvent(Chance& chance, const host::Device& device,
                     const std::vector<std::string>& hostMessages) {
    switch (chance.weighted(kKindWeights)) {
        case TapKind:
            return single(step::Tap{target(chance, device)});
        case DragKind: {
            // Drawn in a statement of its own, before the end point and the number of moves.
            const engine::Vec2 from = target(chance, device);
            return single(step::Drag{from, target(chance, device), chance.between(1, 30)});
        }
        case RubKind: {
            const engine::Vec2 from = target(chance, device);
            return single(step::Rub{from, target(chance, device), chance.between(1, 40)});
        }
        case DownKind:
            return single(step::Down{target(chance, device)});
        case MoveKind:
            return single(step::Move{target(chance, device)});
        case UpKind:
            return single(step::Up{});
        case CancelKind:
            return single(step::Cancel{});
        case BackKind:
            return single(step::Back{});
        case AwayKind:
            // The wait lies between the two, so the time passes while the game is in the
            // background.
            return {{asStep(step::Background{}), asStep(step::Wait{waitFrames(chance) * kFrame}),
                     asStep(step::Foreground{})}};
        case WaitKind:
            return single(step::Wait{waitFrames(chance) * kFrame});
        default:
            return single(hostMessage(chance, hostMessages));
    }
}

MonkeyEvent nextEvent(Chance& chance, const host::Device& device,
                      const std::vector<std::string>& hostMessages, bool fingerDown) {
    MonkeyEvent event = anyEvent(chance, device, hostMessages);
    // Looking at the first step is enough, as the events that start a touch have just one. A tap
    // drawn while a finger is down becomes up, then tap.
    if (fingerDown && startsTouch(event.steps.front().action)) {
        event.steps.insert(event.steps.begin(), asStep(step::Up{}));
    }
    return event;
}

bool fingerDownAfter(const Action& action, bool fingerDown) {
    if (std::holds_alternative<step::Down>(action)) {
        return true;
    }
    // A tap, drag or rub ends with its own lift, so startsTouch() counts as lifting here; Down has
    // already returned above. Waits, moves, keys and trips to the background leave the state as it
    // was.
    const bool lifts = std::holds_alternative<step::Up>(action) ||
                       std::holds_alternative<step::Cancel>(action) || startsTouch(action) ||
                       std::holds_alternative<step::Launch>(action);
    return fingerDown && !lifts;
}

namespace {

std::string point(const Target& target) {
    // Takes the target as a point and throws if it holds anything else; the monkey's own steps
    // hold points.
    const auto& at = std::get<engine::Vec2>(target);
    return formatNumber(at.x) + "," + formatNumber(at.y);
}

// One overload for each step the monkey makes. The template at the end catches other types, since
// an exact overload is preferred to it, and gives them a # line.
struct LineOf {
    std::string operator()(const step::Launch&) const { return "launch"; }
    std::string operator()(const step::Wait& wait) const {
        return "wait " + formatNumber(wait.seconds);
    }
    std::string operator()(const step::Tap& tap) const { return "tap " + point(tap.target); }
    std::string operator()(const step::Down& down) const { return "down " + point(down.target); }
    std::string operator()(const step::Move& move) const { return "move " + point(move.target); }
    std::string operator()(const step::Up&) const { return "up"; }
    std::string operator()(const step::Cancel&) const { return "cancel"; }
    std::string operator()(const step::Drag& drag) const {
        return "drag " + point(drag.from) + " " + point(drag.to) + " " + std::to_string(drag.moves);
    }
    std::string operator()(const step::Rub& rub) const {
        return "rub " + point(rub.from) + " " + point(rub.to) + " " + std::to_string(rub.moves);
    }
    std::string operator()(const step::HostMessage& message) const {
        std::string line = "host " + message.name;
        // Values are written without quotes or escapes, so a key or value with a blank in it would
        // break the line into different words.
        for (const auto& [key, value] : message.params) {
            line += " " + key + "=" + value;
        }
        return line;
    }
    // The text is the rest of the line as it stands, so it must hold no line break.
    std::string operator()(const step::HostRaw& raw) const { return "host-raw " + raw.text; }
    std::string operator()(const step::Back&) const { return "back"; }
    std::string operator()(const step::Background&) const { return "background"; }
    std::string operator()(const step::Foreground&) const { return "foreground"; }
    // The monkey plays nothing else.
    template <class Other>
    std::string operator()(const Other&) const {
        return "# (a step the monkey does not play)";
    }
};

}  // namespace

std::string scenarioLine(const Action& action) {
    return std::visit(LineOf{}, action);
}

}  // namespace orvelle
