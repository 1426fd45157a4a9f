// The actions that happen at one moment.
#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/scene/Node.hpp"

namespace engine::act {
namespace {

class SetVisible final : public Action {
  public:
    explicit SetVisible(bool visible) : Action(0), visible_(visible) {}
    void update(double) override { target()->setVisible(visible_); }
    ActionPtr clone() const override { return std::make_unique<SetVisible>(visible_); }

  private:
    bool visible_;
};

// Fires once per start, however often a wrapping action updates it (an ease may pass
// back and forth over it).
class Call final : public Action {
  public:
    explicit Call(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
    void start(Node& target) override {
        Action::start(target);
        fired_ = false;
    }
    void update(double) override {
        if (fired_ || stopped()) {
            return;
        }
        fired_ = true;
        if (fn_) {
            fn_();
        }
    }
    ActionPtr clone() const override { return std::make_unique<Call>(fn_); }

  private:
    std::function<void()> fn_;
    bool fired_ = false;
};

}  // namespace

ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
ActionPtr call(std::function<void()> fn) {
    return std::make_unique<Call>(std::move(fn));
}

}  // namespace engine::act
