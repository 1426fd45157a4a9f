// Easing curves and the action that re-times the progress of the action it wraps.
#include <cassert>
#include <utility>

#include "action/Curves.hpp"
#include "action/Tween.hpp"
#include "engine/action/Actions.hpp"

namespace engine::ease {

double bounceOut(double t) {
    return act::curve::bounceOut(t);
}
double bounceInOut(double t) {
    return act::curve::bounceInOut(t);
}
double exponentialInOut(double t) {
    return act::curve::exponentialInOut(t);
}
double cubicIn(double t) {
    return act::curve::cubicIn(t);
}
double cubicInOut(double t) {
    return act::curve::cubicInOut(t);
}

}  // namespace engine::ease

namespace engine::act {
namespace {

// The curve is a template argument so that it is inlined into the per-frame update.
template <Curve kind>
class Eased final : public Action {
  public:
    explicit Eased(ActionPtr inner) : Action(inner->duration()), inner_(std::move(inner)) {}

    void start(Node& target) override {
        Action::start(target);
        inner_->start(target);
    }
    void update(double progress) override { inner_->update(shape(kind, progress)); }
    void stop() override {
        Action::stop();
        inner_->stop();
    }
    ActionPtr clone() const override { return std::make_unique<Eased>(inner_->clone()); }

  private:
    ActionPtr inner_;
};

// A tween without an ease of its own is remade with the ease built in; anything else is
// wrapped.
template <Curve kind>
ActionPtr eased(ActionPtr action) {
    assert(action && "act: an ease needs an action to wrap");
    if (auto* tween = dynamic_cast<Tween*>(action.get())) {
        if (ActionPtr shaped = tween->eased(kind)) {
            return shaped;
        }
    }
    return std::make_unique<Eased<kind>>(std::move(action));
}

}  // namespace

ActionPtr bounceInOut(ActionPtr action) {
    return eased<Curve::BounceInOut>(std::move(action));
}
ActionPtr exponentialInOut(ActionPtr action) {
    return eased<Curve::ExponentialInOut>(std::move(action));
}
ActionPtr cubicIn(ActionPtr action) {
    return eased<Curve::CubicIn>(std::move(action));
}
ActionPtr cubicInOut(ActionPtr action) {
    return eased<Curve::CubicInOut>(std::move(action));
}

}  // namespace engine::act
