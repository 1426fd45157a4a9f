// Easing curves and the action that re-times the progress of the action it wraps.
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/action/Actions.hpp"

namespace engine::ease {

double bounceOut(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) {
        return k * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

double bounceInOut(double t) {
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
}

double exponentialInOut(double t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

double cubicIn(double t) {
    return t * t * t;
}

double cubicInOut(double t) {
    if (t < 0.5) {
        return 4 * t * t * t;
    }
    const double u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

}  // namespace engine::ease

namespace engine::act {
namespace {

using Curve = double (*)(double);

// The curve is a template argument so that it is inlined into the per-frame update.
template <Curve curve>
class Eased final : public Action {
  public:
    explicit Eased(ActionPtr inner) : Action(inner->duration()), inner_(std::move(inner)) {}

    void start(Node& target) override {
        Action::start(target);
        inner_->start(target);
    }
    // The ends are pinned so that a wrapped action lands exactly where it would unwrapped.
    void update(double progress) override {
        inner_->update(progress <= 0 ? 0.0 : progress >= 1 ? 1.0 : curve(progress));
    }
    void stop() override {
        Action::stop();
        inner_->stop();
    }
    ActionPtr clone() const override { return std::make_unique<Eased>(inner_->clone()); }

  private:
    ActionPtr inner_;
};

template <Curve curve>
ActionPtr eased(ActionPtr action) {
    assert(action && "act: an ease needs an action to wrap");
    return std::make_unique<Eased<curve>>(std::move(action));
}

}  // namespace

ActionPtr bounceInOut(ActionPtr action) {
    return eased<ease::bounceInOut>(std::move(action));
}
ActionPtr exponentialInOut(ActionPtr action) {
    return eased<ease::exponentialInOut>(std::move(action));
}
ActionPtr cubicIn(ActionPtr action) {
    return eased<ease::cubicIn>(std::move(action));
}
ActionPtr cubicInOut(ActionPtr action) {
    return eased<ease::cubicInOut>(std::move(action));
}

}  // namespace engine::act
