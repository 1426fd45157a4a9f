// Steps one after another on one clock: the sequence's time picks the step that covers it, so
// time left over by one step flows into the next within the same frame.
#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <utility>

#include "action/Loop.hpp"
#include "action/Progress.hpp"
#include "engine/action/Actions.hpp"

namespace engine::act {
namespace {

struct Step {
    ActionPtr action;
    double begin = 0;
    double end = 0;
    double perSecond = 0;
};

double totalOf(const std::vector<ActionPtr>& steps) {
    double total = 0;
    for (const ActionPtr& step : steps) {
        assert(step && "act::sequence: a step is null");
        total += step->duration();
    }
    return total;
}

class Sequence final : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> actions) : Action(totalOf(actions)) {
        count_ = actions.size();
        if (count_ > few_.size()) {
            many_.resize(count_);
        }
        double at = 0;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const double begin = at;
            at += actions[i]->duration();
            const double perSecond = perSecondOf(actions[i]->duration());
            stepAt(i) = {std::move(actions[i]), begin, at, perSecond};
        }
    }

    void start(Node& target) override {
        rewind(target);
        clock_ = 0;
    }

    // Looping for ever, the sequence keeps the clock of a forever around it (stepLoop), so
    // that a frame steps one object rather than two.
    bool step(double dt) override {
        if (!looping_) {
            return Action::step(dt);
        }
        return stepLoop(
            *this, duration(), perSecond_, clock_, dt, [this](double progress) { show(progress); },
            [this] { rewind(*target()); });
    }

    // Inside another action a looping sequence plays as one cycle.
    void update(double progress) override { show(progress); }

    bool loopForever() {
        if (looping_) {
            return false;
        }
        looping_ = true;
        perSecond_ = perSecondOf(duration());
        return true;
    }

  private:
    // The steps' place is known from their count, without a pointer to follow.
    Step& stepAt(std::size_t index) { return count_ <= few_.size() ? few_[index] : many_[index]; }
    const Step& stepAt(std::size_t index) const {
        return count_ <= few_.size() ? few_[index] : many_[index];
    }
    std::span<Step> steps() {
        return count_ <= few_.size() ? std::span(few_).first(count_) : std::span(many_);
    }
    std::span<const Step> steps() const {
        return count_ <= few_.size() ? std::span(few_).first(count_) : std::span(many_);
    }

    void rewind(Node& target) {
        Action::start(target);
        current_ = 0;
        reached_ = 0;
    }

    void show(double progress) {
        const double time = progress * duration();
        if (covers(time)) [[likely]] {  // still inside the step in progress
            showStep(stepAt(current_), time);
            return;
        }
        moveOnTo(time);
    }

    static void showStep(Step& step, double time) {
        step.action->update(progressAt(time - step.begin, step.end - step.begin, step.perSecond));
    }

    // Out of the frame's common path: `time` lies in another step than the one in progress.
    [[gnu::noinline]] void moveOnTo(double time) {
        rewindTo(time);
        if (!finishStepsEndingBy(time) || current_ == count_) {
            return;
        }
        reach(current_);
        showStep(stepAt(current_), time);
    }

  public:
    void stop() override {
        Action::stop();
        for (Step& step : steps()) {
            step.action->stop();
        }
    }

    ActionPtr clone() const override {
        std::vector<ActionPtr> copies;
        copies.reserve(count_);
        for (const Step& step : steps()) {
            copies.push_back(step.action->clone());
        }
        auto copy = std::make_unique<Sequence>(std::move(copies));
        if (looping_) {
            copy->loopForever();
        }
        return copy;
    }

  private:
    bool covers(double time) const {
        if (current_ >= reached_) {
            return false;
        }
        const Step& step = stepAt(current_);
        return time >= step.begin - kTimeEpsilon && time < step.end - kTimeEpsilon;
    }

    // Each step starts when it is first reached, once per start of the sequence.
    void reach(std::size_t index) {
        while (reached_ <= index) {
            stepAt(reached_++).action->start(*target());
        }
    }

    // Finishes every step that ends by `time`; false when a step stopped the sequence.
    bool finishStepsEndingBy(double time) {
        while (current_ < count_ && stepAt(current_).end <= time + kTimeEpsilon) {
            reach(current_);
            stepAt(current_).action->update(1);
            if (stopped()) {
                return false;
            }
            ++current_;
        }
        return !stopped();
    }

    // An ease may move time backwards: undo the later steps back to the one covering `time`.
    void rewindTo(double time) {
        while (current_ > 0 && time < stepAt(current_ - 1).end - kTimeEpsilon) {
            if (current_ < reached_) {
                stepAt(current_).action->update(0);
            }
            --current_;
        }
    }

    // In the order a frame reads them.
    bool looping_ = false;  // for ever, on its own clock
    double clock_ = 0;
    double perSecond_ = 0;
    std::size_t current_ = 0;  // the step in progress; those before it have finished
    std::size_t reached_ = 0;  // steps started since the sequence started
    std::size_t count_ = 0;    // steps, in few_ when they fit, else in many_
    // Most sequences have two steps: those live in the sequence itself, next to its clock.
    std::array<Step, 2> few_;
    std::vector<Step> many_;
};

}  // namespace

bool loopInPlace(Action& action) {
    auto* sequence = dynamic_cast<Sequence*>(&action);
    return sequence && sequence->loopForever();
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}

}  // namespace engine::act
