#pragma once

#include <memory>
#include <variant>

#include "action/Curves.hpp"
#include "engine/action/Action.hpp"
#include "engine/core/Geometry.hpp"

namespace engine::act {

// What each kind of tween changes as it runs, by value: a tween's update works on these, in
// the tween or lent to the runner's table (see LoopTrack).
struct MoveFields {
    Vec2 delta;
    double reached = 0;
};
struct ScaleFields {
    double sx = 1, sy = 1;
    double fromX = 1, fromY = 1;
};
struct FadeFields {
    int to = 255;
    int from = 255;
};
struct TintFields {
    Color3 to;
    Color3 from;
};
struct RotateFields {
    double from = 0, to = 0;
};
using TweenFields = std::variant<MoveFields, ScaleFields, FadeFields, TintFields, RotateFields>;

// A tween's fields away from the tween, with the update that shows a progress of them.
struct TweenFrame {
    TweenFields fields;
    void (*show)(Node& target, TweenFields& fields, double progress) = nullptr;
};

// An action that changes one property of its target. An ease wrapped straight around a tween
// is built into it: the tweens are templates over their curve, so an eased tween is one
// object with the curve inlined in its update, rather than a wrapper and a choice at run time.
class Tween : public Action {
  public:
    // A fresh copy of this tween that eases by `kind`; nullptr when it eases already (the
    // caller wraps it then).
    virtual ActionPtr eased(Curve kind) const = 0;

    // Lends the fields to `frame`: until they come back, the tween's own are out of date and
    // only `frame` is updated.
    virtual void lendFields(TweenFrame& frame) const = 0;
    virtual void takeFieldsBack(const TweenFrame& frame) = 0;

  protected:
    explicit Tween(double seconds) : Action(seconds) {}

    // eased() for a tween T<kCurve> made from `args` after its seconds. A rejected duration
    // stays rejected in the copy, so that its first start still reports it.
    template <template <Curve> class T, Curve kCurve, class... Args>
    ActionPtr easedCopy(Curve kind, const Args&... args) const {
        if constexpr (kCurve != Curve::None) {
            return nullptr;
        } else {
            const double seconds = durationRejected() ? -1 : duration();
            switch (kind) {
                case Curve::BounceInOut:
                    return std::make_unique<T<Curve::BounceInOut>>(seconds, args...);
                case Curve::ExponentialInOut:
                    return std::make_unique<T<Curve::ExponentialInOut>>(seconds, args...);
                case Curve::CubicIn:
                    return std::make_unique<T<Curve::CubicIn>>(seconds, args...);
                case Curve::CubicInOut:
                    return std::make_unique<T<Curve::CubicInOut>>(seconds, args...);
                case Curve::None:
                    break;
            }
            return std::make_unique<T<Curve::None>>(seconds, args...);
        }
    }
};

// A tween whose update is `Apply(target, fields, progress)` on fields of type F: the one piece
// of code that shows it, wherever its fields lie.
template <class F, void (*Apply)(Node&, F&, double)>
class TweenOf : public Tween {
  public:
    void update(double progress) override { Apply(*target(), fields_, progress); }
    void lendFields(TweenFrame& frame) const override {
        frame.fields = fields_;
        frame.show = [](Node& node, TweenFields& lent, double progress) {
            Apply(node, *std::get_if<F>(&lent), progress);
        };
    }
    void takeFieldsBack(const TweenFrame& frame) override {
        fields_ = *std::get_if<F>(&frame.fields);
    }

  protected:
    TweenOf(double seconds, F fields) : Tween(seconds), fields_(fields) {}
    F fields_;
};

}  // namespace engine::act
