// The actions that change one property of their target over time.
#include <cmath>
#include <cstdint>

#include "action/Tween.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/Node.hpp"

namespace engine::act {
namespace {

// Changes a node's position, scale, opacity, colour or angle according to a progress, with one
// show function per property that applies the curve and writes to the node. Starting a tween
// prepares the fields that function works from, mostly by reading the node's present value, so a
// start has to come before the updates. Copies and eased variants are built from the requested
// values, and take their own readings when they start. The public functions at the end create the
// plain, uncurved forms.
double lerp(double from, double to, double progress) {
    return from + (to - from) * progress;
}

// Shows nothing and only takes up time, for instance as a gap between two steps of a sequence. It
// is not a Tween, so a looping sequence has no fields to lend while it stands in this step.
class Wait final : public Action {
  public:
    explicit Wait(double seconds) : Action(seconds) {}
    void update(double) override {}
    ActionPtr clone() const override { return std::make_unique<Wait>(duration()); }
};

// The updates of the tweens, over their fields.
template <Curve kCurve>
void showMove(Node& node, MoveFields& move, double progress) {
    progress = shape(kCurve, progress);
    // Only the change since the last update is added to the current position. With a delta of 100
    // and progress going from 0.25 to 0.5, the node moves by 25, wherever other moves have put it
    // meanwhile. A progress that falls gives a negative share and moves the node back.
    node.setPosition(node.position() + move.delta * (progress - move.reached));
    // The shaped progress is stored, not the raw one, since the next increment is measured on the
    // same curve.
    move.reached = progress;
}

template <Curve kCurve>
void showScale(Node& node, ScaleFields& scale, double progress) {
    progress = shape(kCurve, progress);
    // The scale is written outright from the two ends, so of two scale tweens on one node the
    // later update in a frame wins; they do not add up as moves do.
    node.setScale(lerp(scale.fromX, scale.sx, progress), lerp(scale.fromY, scale.sy, progress));
}

template <Curve kCurve>
void showFade(Node& node, FadeFields& fade, double progress) {
    progress = shape(kCurve, progress);
    // Rounds to the nearest whole opacity, halves away from zero: from 255 to 0, a progress of 0.5
    // gives 127.5 and shows 128. A plain cast would cut it to 127.
    node.setOpacity(static_cast<int>(std::lround(lerp(fade.from, fade.to, progress))));
}

template <Curve kCurve>
void showTint(Node& node, TintFields& tint, double progress) {
    progress = shape(kCurve, progress);
    // The channels become doubles in lerp, so a falling one does not wrap around: from 200 to 100,
    // a progress of 0.25 gives 175.
    auto channel = [progress](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(lerp(from, to, progress)));
    };
    node.setColor({channel(tint.from.r, tint.to.r), channel(tint.from.g, tint.to.g),
                   channel(tint.from.b, tint.to.b)});
}

template <Curve kCurve>
void showRotation(Node& node, RotateFields& rotate, double progress) {
    node.setRotation(lerp(rotate.from, rotate.to, shape(kCurve, progress)));
}

// Moves by increments, so that relative moves running together on one node add up.
template <Curve kCurve>
class MoveBy : public TweenOf<MoveFields, showMove<kCurve>> {
  public:
    MoveBy(double seconds, Vec2 delta)
        : TweenOf<MoveFields, showMove<kCurve>>(seconds, {delta, 0}) {}
    void start(Node& target) override {
        Action::start(target);
        // Each start begins a new journey from where the node now stands. If this kept the 1 left
        // by a finished cycle, the first update of the next would subtract the whole delta and
        // throw the node back; with 0, a repeated move carries on by another delta each cycle.
        this->fields_.reached = 0;
    }
    ActionPtr clone() const override {
        return std::make_unique<MoveBy>(this->duration(), this->fields_.delta);
    }
    ActionPtr eased(Curve kind) const override {
        return this->template easedCopy<act::MoveBy, kCurve>(kind, this->fields_.delta);
    }
};

// A relative move whose delta is measured from where the target stands at start.
template <Curve kCurve>
class MoveTo final : public MoveBy<kCurve> {
  public:
    MoveTo(double seconds, Vec2 destination)
        : MoveBy<kCurve>(seconds, {}), destination_(destination) {}
    void start(Node& target) override {
        MoveBy<kCurve>::start(target);
        // From x = 40 to a destination of 100 the delta is 60. It is measured only here, so
        // another move adding 10 meanwhile makes the node end at 110. A restart at the destination
        // measures a zero delta, and that cycle moves nothing.
        this->fields_.delta = destination_ - target.position();
    }
    ActionPtr clone() const override {
        // The copy gets the destination rather than the measured delta, so it can run from another
        // place or on another node.
        return std::make_unique<MoveTo>(this->duration(), destination_);
    }
    ActionPtr eased(Curve kind) const override {
        return this->template easedCopy<act::MoveTo, kCurve>(kind, destination_);
    }

  private:
    Vec2 destination_;
};

template <Curve kCurve>
class ScaleTo final : public TweenOf<ScaleFields, showScale<kCurve>> {
  public:
    ScaleTo(double seconds, double sx, double sy)
        : TweenOf<ScaleFields, showScale<kCurve>>(seconds, {sx, sy, 1, 1}) {}
    void start(Node& target) override {
        Action::start(target);
        // Read at every start: a looped scale begins its second cycle at the scale the first one
        // reached, and so stays there unless something else changes it.
        this->fields_.fromX = target.scaleX();
        this->fields_.fromY = target.scaleY();
    }
    ActionPtr clone() const override {
        return std::make_unique<ScaleTo>(this->duration(), this->fields_.sx, this->fields_.sy);
    }
    ActionPtr eased(Curve kind) const override {
        return this->template easedCopy<act::ScaleTo, kCurve>(kind, this->fields_.sx,
                                                              this->fields_.sy);
    }
};

template <Curve kCurve>
class FadeTo final : public TweenOf<FadeFields, showFade<kCurve>> {
  public:
    FadeTo(double seconds, int opacity)
        : TweenOf<FadeFields, showFade<kCurve>>(seconds, {opacity, 255}) {}
    void start(Node& target) override {
        Action::start(target);
        // Fading begins at the opacity the node has now, so a fade that follows a half-finished
        // one continues without a jump.
        this->fields_.from = target.opacity();
    }
    ActionPtr clone() const override {
        return std::make_unique<FadeTo>(this->duration(), this->fields_.to);
    }
    ActionPtr eased(Curve kind) const override {
        return this->template easedCopy<act::FadeTo, kCurve>(kind, this->fields_.to);
    }
};

template <Curve kCurve>
class TintTo final : public TweenOf<TintFields, showTint<kCurve>> {
  public:
    TintTo(double seconds, Color3 color)
        : TweenOf<TintFields, showTint<kCurve>>(seconds, {color, {}}) {}
    void start(Node& target) override {
        Action::start(target);
        // All three channels start from the node's present colour; the empty colour given by the
        // constructor is never the start of a started tint.
        this->fields_.from = target.color();
    }
    ActionPtr clone() const override {
        return std::make_unique<TintTo>(this->duration(), this->fields_.to);
    }
    ActionPtr eased(Curve kind) const override {
        return this->template easedCopy<act::TintTo, kCurve>(kind, this->fields_.to);
    }
};

// Turns to `degrees` (absolute) or by `degrees` (relative), from the angle at start.
template <Curve kCurve>
class Rotate final : public TweenOf<RotateFields, showRotation<kCurve>> {
  public:
    Rotate(double seconds, double degrees, bool relative)
        : TweenOf<RotateFields, showRotation<kCurve>>(seconds, {}),
          degrees_(degrees),
          relative_(relative) {}
    void start(Node& target) override {
        Action::start(target);
        this->fields_.from = target.rotation();
        // The angles are interpolated as plain numbers, with no search for the shorter way round:
        // an absolute turn from 350 to 10 goes back through 340 degrees. A relative turn of 20
        // from 350 aims at 370 instead, and adds another 20 at each restart.
        this->fields_.to = relative_ ? this->fields_.from + degrees_ : degrees_;
    }
    ActionPtr clone() const override {
        return std::make_unique<Rotate>(this->duration(), degrees_, relative_);
    }
    ActionPtr eased(Curve kind) const override {
        // As in the other tweens, a tween that already has a curve yields nullptr here, and the
        // caller has to wrap it.
        return this->template easedCopy<act::Rotate, kCurve>(kind, degrees_, relative_);
    }

  private:
    // The request is kept apart from the fields, since a relative turn's end angle depends on
    // where it started and would be wrong for a copy.
    double degrees_;
    bool relative_;
};

}  // namespace

ActionPtr wait(double seconds) {
    return std::make_unique<Wait>(seconds);
}
ActionPtr moveTo(double seconds, Vec2 target) {
    return std::make_unique<MoveTo<Curve::None>>(seconds, target);
}
ActionPtr moveBy(double seconds, Vec2 delta) {
    return std::make_unique<MoveBy<Curve::None>>(seconds, delta);
}
ActionPtr scaleTo(double seconds, double scale) {
    // One factor serves both axes, through the overload below.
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
    // The last argument picks the kind of turn: false makes the degrees an end angle, true in
    // rotateBy makes them an amount to add.
    return std::make_unique<Rotate<Curve::None>>(seconds, degrees, false);
}
ActionPtr rotateBy(double seconds, double degrees) {
    return std::make_unique<Rotate<Curve::None>>(seconds, degrees, true);
}

}  // namespace engine::act
