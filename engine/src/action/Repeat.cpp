// Repeating an action a number of times or for ever, restarting it each cycle with the time
// left over by the last one, so the period stays exact however long it runs.
#include <cassert>
#include <cstdint>
#include <utility>

#include "action/Loop.hpp"
#include "action/Progress.hpp"
#include "engine/action/Actions.hpp"

namespace engine::act {
namespace {

// A cycle this short cannot be timed; such an inner action runs one cycle per frame, so that
// a long repeat of an empty animation cannot hang a frame.
bool instant(const Action& action) {
    return action.duration() <= kTimeEpsilon;
}

class Repeat final : public Action {
  public:
    Repeat(ActionPtr inner, unsigned times)
        : Action(inner->duration() * times),
          inner_(std::move(inner)),
          perCycle_(perSecondOf(inner_->duration())),
          times_(times) {}

    void start(Node& target) override {
        Action::start(target);
        done_ = 0;
        inner_->start(target);
    }

    bool step(double dt) override {
        if (!instant(*inner_) || stopped()) {
            return Action::step(dt);
        }
        if (done_ < times_) {
            finishCycle();
        }
        return stopped() || done_ >= times_;
    }

    void update(double progress) override {
        if (instant(*inner_)) {
            if (done_ < times_) {
                finishCycle();
            }
            return;
        }
        const double cycle = inner_->duration();
        const double time = progress * duration();
        while (done_ < times_ && time >= static_cast<double>(done_ + 1) * cycle - kTimeEpsilon) {
            if (!finishCycle()) {
                return;
            }
        }
        if (done_ < times_) {
            inner_->update(progressAt(time - static_cast<double>(done_) * cycle, cycle, perCycle_));
        }
    }

    void stop() override {
        Action::stop();
        inner_->stop();
    }

    ActionPtr clone() const override { return std::make_unique<Repeat>(inner_->clone(), times_); }

  private:
    // Shows the end of the cycle and starts the next one; false when that stopped the repeat.
    bool finishCycle() {
        inner_->update(1);
        if (stopped()) {
            return false;
        }
        if (++done_ < times_) {
            inner_->start(*target());
        }
        return true;
    }

    ActionPtr inner_;
    double perCycle_;
    std::uint64_t times_;
    std::uint64_t done_ = 0;
};

// Keeps its own clock rather than a progress (see stepLoop).
class Forever final : public Action {
  public:
    explicit Forever(ActionPtr inner)
        : Action(inner->duration()),
          inner_(std::move(inner)),
          perSecond_(perSecondOf(duration())) {}

    void start(Node& target) override {
        Action::start(target);
        clock_ = 0;
        inner_->start(target);
    }

    bool step(double dt) override {
        return stepLoop(
            *this, inner_->duration(), perSecond_, clock_, dt,
            [this](double progress) { inner_->update(progress); },
            [this] { inner_->start(*target()); });
    }

    // Inside another action (a sequence, an ease) a forever plays as one cycle of its action.
    void update(double progress) override { inner_->update(progress); }

    void stop() override {
        Action::stop();
        inner_->stop();
    }

    ActionPtr clone() const override { return std::make_unique<Forever>(inner_->clone()); }

  private:
    ActionPtr inner_;
    double perSecond_;
    double clock_ = 0;
};

}  // namespace

ActionPtr repeat(ActionPtr action, unsigned times) {
    assert(action && "act::repeat: the action is null");
    return std::make_unique<Repeat>(std::move(action), times);
}

ActionPtr forever(ActionPtr action) {
    assert(action && "act::forever: the action is null");
    if (loopInPlace(*action)) {
        return action;
    }
    return std::make_unique<Forever>(std::move(action));
}

}  // namespace engine::act
