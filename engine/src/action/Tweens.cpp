// The actions that change one property of their target over time.
#include <cmath>
#include <cstdint>

#include "action/Tween.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/Node.hpp"

namespace engine::act {
namespace {

// Progress beyond 1 runs on past `to` rather than stopping there: lerp(10, 20, 1.5) is 25.
double lerp(double from, double to, double progress) {
    return from + (to - from) * progress;
}

// Its duration is its whole effect: placed between two steps of a sequence, it holds the second
// one back.
class Wait final : public Action {
  public:
    explicit Wait(double seconds) : Action(seconds) {}
    void update(double) override {}
    ActionPtr clone() const override { return std::make_unique<Wait>(duration()); }
};

// Moves by increments, so that relative moves running together on one node add up.
template <Curve kCurve>
class MoveBy : public Tween {
  public:
    MoveBy(double seconds, Vec2 delta) : Tween(seconds), delta_(delta) {}
    void start(Node& target) override {
        Action::start(target);
        // A second run would otherwise begin with the old 1 still here, and its first update, at
        // 0.1, would throw the node back by 0.9 of the delta.
        reached_ = 0;
    }
    void update(double progress) override {
        // Shaped before the subtraction below, so that both sides of the difference are eased
        // values.
        progress = shape(kCurve, progress);
        Node& node = *target();
        // With delta (100, 0), shaped progress of 0.25 and then 0.6 adds 25 and then 35. A lower
        // progress gives a negative increment, so going back to 0 takes out what this action added
        // and leaves the share of other moves in place.
        node.setPosition(node.position() + delta_ * (progress - reached_));
        reached_ = progress;
    }
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration(), delta_); }
    ActionPtr eased(Curve kind) const override {
        return easedCopy<act::MoveBy, kCurve>(kind, delta_);
    }

  protected:
    // Protected rather than private because MoveTo::start() sets it anew for each run.
    Vec2 delta_;

  private:
    // The eased share of delta_ that is already in the node's position.
    double reached_ = 0;
};

// A relative move whose delta is measured from where the target stands at start.
template <Curve kCurve>
class MoveTo final : public MoveBy<kCurve> {
  public:
    MoveTo(double seconds, Vec2 destination)
        : MoveBy<kCurve>(seconds, {}), destination_(destination) {}
    void start(Node& target) override {
        MoveBy<kCurve>::start(target);
        // From (40, 0) to (100, 0) the delta is (60, 0). It is measured at start because earlier
        // steps may have moved the node since construction; a relative move running alongside
        // still shifts the end point by its own amount.
        this->delta_ = destination_ - target.position();
    }
    ActionPtr clone() const override {
        // Copies the destination, since delta_ fits one run from one starting place.
        return std::make_unique<MoveTo>(this->duration(), destination_);
    }
    // The inherited version would build a MoveBy from delta_ and lose the destination.
    ActionPtr eased(Curve kind) const override {
        return this->template easedCopy<act::MoveTo, kCurve>(kind, destination_);
    }

  private:
    Vec2 destination_;
};

// Sets the scale outright instead of adding increments as MoveBy does: when two run on one node,
// the later update in a frame wins.
template <Curve kCurve>
class ScaleTo final : public Tween {
  public:
    ScaleTo(double seconds, double sx, double sy) : Tween(seconds), sx_(sx), sy_(sy) {}
    void start(Node& target) override {
        Action::start(target);
        // Read at start, so that a step in a sequence sets out from the scale its predecessors
        // left.
        fromX_ = target.scaleX();
        fromY_ = target.scaleY();
    }
    void update(double progress) override {
        progress = shape(kCurve, progress);
        target()->setScale(lerp(fromX_, sx_, progress), lerp(fromY_, sy_, progress));
    }
    ActionPtr clone() const override { return std::make_unique<ScaleTo>(duration(), sx_, sy_); }
    ActionPtr eased(Curve kind) const override {
        return easedCopy<act::ScaleTo, kCurve>(kind, sx_, sy_);
    }

  private:
    double sx_, sy_;
    double fromX_ = 1, fromY_ = 1;
};

template <Curve kCurve>
class FadeTo final : public Tween {
  public:
    FadeTo(double seconds, int opacity) : Tween(seconds), to_(opacity) {}
    void start(Node& target) override {
        Action::start(target);
        from_ = target.opacity();
    }
    void update(double progress) override {
        progress = shape(kCurve, progress);
        // Rounds to the nearest whole, halves away from zero, where a bare cast would cut the
        // fraction off: from 255 to 0 at 0.5 is 127.5, set as 128.
        target()->setOpacity(static_cast<int>(std::lround(lerp(from_, to_, progress))));
    }
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration(), to_); }
    ActionPtr eased(Curve kind) const override { return easedCopy<act::FadeTo, kCurve>(kind, to_); }

  private:
    int to_;
    int from_ = 255;
};

template <Curve kCurve>
class TintTo final : public Tween {
  public:
    TintTo(double seconds, Color3 color) : Tween(seconds), to_(color) {}
    void start(Node& target) override {
        Action::start(target);
        from_ = target.color();
    }
    void update(double progress) override {
        progress = shape(kCurve, progress);
        // Mixes one channel in double and rounds it back to a byte: from 10 to 20 at 0.25 is 12.5,
        // stored as 13.
        auto channel = [progress](std::uint8_t from, std::uint8_t to) {
            return static_cast<std::uint8_t>(std::lround(lerp(from, to, progress)));
        };
        target()->setColor(
            {channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)});
    }
    ActionPtr clone() const override { return std::make_unique<TintTo>(duration(), to_); }
    ActionPtr eased(Curve kind) const override { return easedCopy<act::TintTo, kCurve>(kind, to_); }

  private:
    Color3 to_;
    Color3 from_;
};

// Turns to `degrees` (absolute) or by `degrees` (relative), from the angle at start.
template <Curve kCurve>
class Rotate final : public Tween {
  public:
    Rotate(double seconds, double degrees, bool relative)
        : Tween(seconds), degrees_(degrees), relative_(relative) {}
    void start(Node& target) override {
        Action::start(target);
        from_ = target.rotation();
        // From 30 degrees with degrees_ at 90, a relative turn ends at 120 and an absolute one at
        // 90. Angles are not wrapped, so an absolute turn from 350 to 10 goes back through 180.
        to_ = relative_ ? from_ + degrees_ : degrees_;
    }
    void update(double progress) override {
        target()->setRotation(lerp(from_, to_, shape(kCurve, progress)));
    }
    ActionPtr clone() const override {
        return std::make_unique<Rotate>(duration(), degrees_, relative_);
    }
    ActionPtr eased(Curve kind) const override {
        return easedCopy<act::Rotate, kCurve>(kind, degrees_, relative_);
    }

  private:
    // Kept as given, while from_ and to_ are worked out per run, so that clone() and a repeated
    // start do not depend on an earlier run.
    double degrees_;
    bool relative_;
    double from_ = 0, to_ = 0;
};

}  // namespace

ActionPtr wait(double seconds) {
    return std::make_unique<Wait>(seconds);
}
// Tweens are handed out with Curve::None, the one curve for which easedCopy() builds an eased
// copy; with another, eased() returns nullptr and the caller has to wrap.
ActionPtr moveTo(double seconds, Vec2 target) {
    return std::make_unique<MoveTo<Curve::None>>(seconds, target);
}
ActionPtr moveBy(double seconds, Vec2 delta) {
    return std::make_unique<MoveBy<Curve::None>>(seconds, delta);
}
ActionPtr scaleTo(double seconds, double scale) {
    return scaleTo(seconds, scale, scale);
}
ActionPtr scaleTo(double seconds, double sx, double sy) {
    return std::make_unique<ScaleTo<Curve::None>>(seconds, sx, sy);
}
ActionPtr fadeTo(double seconds, int opacity) {
    return std::make_unique<FadeTo<Curve::None>>(seconds, opacity);
}
ActionPtr tintTo(double seconds, Color3 color) {
    return std::make_unique<TintTo<Curve::None>>(seconds, color);
}
ActionPtr rotateTo(double seconds, double degrees) {
    return std::make_unique<Rotate<Curve::None>>(seconds, degrees, false);
}
ActionPtr rotateBy(double seconds, double degrees) {
    return std::make_unique<Rotate<Curve::None>>(seconds, degrees, true);
}

}  // namespace engine::act
