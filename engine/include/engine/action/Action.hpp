#pragma once

#include <memory>

namespace engine {

class Node;

// Two times closer than this are the same moment, so that a duration of a whole number of
// frames ends exactly on that frame despite rounding.
inline constexpr double kTimeEpsilon = 1e-7;

// Something that changes a node over time. An action has a duration (0 for an instant one);
// it is started on its target, then told how far through it is.
class Action {
  public:
    virtual ~Action() = default;
    // Owned through ActionPtr only; a copy comes from clone(), which also resets progress.
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    double duration() const { return duration_; }
    Node* target() const { return target_; }

    // Begins (or begins again) on `target`; the action may read the target's state here.
    virtual void start(Node& target);
    // Shows the state at `progress` (0–1) of the action.
    virtual void update(double progress) = 0;
    // Advances by `dt` seconds; true once the action has finished. The time past the end is
    // given back by leftover().
    virtual bool step(double dt);
    double leftover() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }
    // Ends the action early; it does nothing more.
    virtual void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    // A fresh, unstarted copy: repeats and reruns use it.
    virtual std::unique_ptr<Action> clone() const = 0;

  protected:
    // A negative or NaN duration is the caller's mistake: the action takes no time, and the
    // first start reports it as a misuse (Engine::reportMisuse).
    explicit Action(double duration)
        : duration_(duration >= 0 ? duration : 0), durationRejected_(!(duration >= 0)) {}
    double elapsed() const { return elapsed_; }
    // True until the first start when the duration given was negative or NaN.
    bool durationRejected() const { return durationRejected_; }

  private:
    // Small and in this order on purpose: a frame touches thousands of actions, and the flags
    // last leave the tail for a subclass's first small field.
    double duration_;
    double elapsed_ = 0;
    Node* target_ = nullptr;
    bool started_ = false;
    bool stopped_ = false;
    bool durationRejected_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
