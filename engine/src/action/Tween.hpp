#pragma once

#include <memory>

#include "action/Curves.hpp"
#include "engine/action/Action.hpp"

namespace engine::act {

// An action that changes one property of its target. An ease wrapped straight around a tween
// is built into it: the tweens are templates over their curve, so an eased tween is one
// object with the curve inlined in its update, rather than a wrapper and a choice at run time.
class Tween : public Action {
  public:
    // A fresh copy of this tween that eases by `kind`; nullptr when it eases already (the
    // caller wraps it then).
    virtual ActionPtr eased(Curve kind) const = 0;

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

}  // namespace engine::act
