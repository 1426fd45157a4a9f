// Steps one after another on one clock: the sequence's time picks the step that covers it, so
// time left over by one step flows into the next within the same frame.
#include <array>
#include <cassert>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

#include "action/Loop.hpp"
#include "action/Progress.hpp"
#include "engine/action/Actions.hpp"

namespace engine::act {
namespace {

// Where a step lies in the sequence's time, worked out once: it covers the times from `from`
// to before `until` (its bounds less the epsilon), and shows its end from `last` seconds in.
struct Span {
    Action* action = nullptr;
    double begin = 0;
    double perSecond = 0;
    double from = std::numeric_limits<double>::infinity();  // as set, it covers no time
    double until = -std::numeric_limits<double>::infinity();
    double last = 0;

    bool covers(double time) const { return time >= from && time < until; }
    // Shows the step at the sequence's `time`: progressAt() of the time into it.
    void show(double time) const {
        const double into = time - begin;
        double progress = into * perSecond;
        if (into <= kTimeEpsilon) [[unlikely]] {
            progress = 0;
        } else if (into >= last) [[unlikely]] {
            progress = 1;
        }
        action->update(progress);
    }
};

struct Step {
    ActionPtr action;
    double end = 0;
    Span span;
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
            steps_ = many_.data();
        }
        double at = 0;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const double begin = at;
            at += actions[i]->duration();
            Span span;
            span.action = actions[i].get();
            span.begin = begin;
            span.perSecond = perSecondOf(actions[i]->duration());
            span.from = begin - kTimeEpsilon;
            span.until = at - kTimeEpsilon;
            span.last = (at - begin) - kTimeEpsilon;
            stepAt(i) = {std::move(actions[i]), at, span};
        }
    }

    void start(Node& target) override {
        rewind(target);
        clock_ = 0;
    }

    // Looping for ever, the sequence keeps the clock of a forever around it (stepLoop), so
    // that a frame steps one object rather than two.
    bool step(double dt) override {
        if (!looping_) [[unlikely]] {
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
    Step& stepAt(std::size_t index) { return steps_[index]; }
    std::span<Step> steps() { return {steps_, count_}; }
    std::span<const Step> steps() const { return {steps_, count_}; }

    void rewind(Node& target) {
        Action::start(target);
        current_ = 0;
        reached_ = 0;
        track();
    }

    void show(double progress) {
        const double time = progress * duration();
        if (!now_.covers(time)) [[unlikely]] {  // past the step in progress
            moveOnTo(time);
            return;
        }
        now_.show(time);
    }

    // Out of the frame's common path: `time` lies in another step than the one in progress.
    [[gnu::noinline]] void moveOnTo(double time) {
        rewindTo(time);
        const bool going = finishStepsEndingBy(time) && current_ < count_;
        if (going) {
            reach(current_);
        }
        track();
        if (going) {
            now_.show(time);
        }
    }

    // Keeps now_ the span of the step in progress, once it has started; covering no time else.
    void track() { now_ = current_ < reached_ ? stepAt(current_).span : Span{}; }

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
        while (current_ > 0 && time < stepAt(current_ - 1).span.until) {
            if (current_ < reached_) {
                stepAt(current_).action->update(0);
            }
            --current_;
        }
    }

    // What a frame reads first, together: the loop's clock and the step in progress.
    bool looping_ = false;  // for ever, on its own clock
    double clock_ = 0;
    double perSecond_ = 0;
    Span now_;
    std::size_t current_ = 0;  // the step in progress; those before it have finished
    std::size_t reached_ = 0;  // steps started since the sequence started
    std::size_t count_ = 0;    // steps, in few_ when they fit, else in many_
    // Most sequences have two steps: those live in the sequence itself.
    std::array<Step, 2> few_;
    Step* steps_ = few_.data();  // few_ or many_; a sequence never moves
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
