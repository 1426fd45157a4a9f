#pragma once

#include "action/Curves.hpp"
#include "engine/action/Action.hpp"

namespace engine::act {

// An action that changes one property of its target. An ease wrapped straight around a tween
// is folded into it: one object and one call a frame fewer than a wrapper, same progress.
class Tween : public Action {
  public:
    // Takes `kind` as this tween's ease; false when it has one already (the caller wraps).
    bool takeEase(Curve kind) {
        if (curve_ != Curve::None) {
            return false;
        }
        curve_ = kind;
        return true;
    }

  protected:
    explicit Tween(double seconds) : Action(seconds) {}
    Curve curve() const { return curve_; }
    double shaped(double progress) const { return shape(curve_, progress); }
    // Gives a clone this tween's ease.
    template <class T>
    std::unique_ptr<T> withMyEase(std::unique_ptr<T> copy) const {
        static_cast<Tween&>(*copy).curve_ = curve_;
        return copy;
    }

  private:
    Curve curve_ = Curve::None;
};

}  // namespace engine::act
