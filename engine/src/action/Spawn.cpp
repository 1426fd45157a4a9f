// Parts that run side by side from the same start; the spawn lasts as long as the longest.
#include <algorithm>
#include <cassert>
#include <utility>

#include "action/Progress.hpp"
#include "engine/action/Actions.hpp"

namespace engine::act {
namespace {

// Plays several actions on one target by turning the group's progress into seconds and giving each
// part its own progress from that time. Each part carries its rate, worked out once when the group
// is built, and a flag that keeps its end from being shown again on later frames. Starting the
// group clears the flags and starts the parts, which has to happen before updates; stopping it
// stops them all.
struct Part {
    ActionPtr action;
    double perSecond = 0;
    bool done = false;  // has shown its end, so later updates leave it alone
};

// An empty list gives 0, so a spawn without parts has no length.
double longestOf(const std::vector<ActionPtr>& parts) {
    double longest = 0;
    for (const ActionPtr& part : parts) {
        assert(part && "act::spawn: a part is null");
        longest = std::max(longest, part->duration());
    }
    return longest;
}

class Spawn final : public Action {
  public:
    // The base class reads the durations before the body runs, while the list still owns its
    // actions.
    explicit Spawn(std::vector<ActionPtr> actions) : Action(longestOf(actions)) {
        parts_.reserve(actions.size());
        for (ActionPtr& action : actions) {
            // The duration is read before the move on the next line empties the pointer.
            const double perSecond = perSecondOf(action->duration());
            parts_.push_back({std::move(action), perSecond});
        }
    }

    void start(Node& target) override {
        Action::start(target);
        for (Part& part : parts_) {
            part.done = false;
            part.action->start(target);
        }
    }

    // With parts of 1 and 2 seconds, a progress of 0.75 is 1.5 seconds: the first part shows its
    // end, once, and the second shows 0.75. If an outer ease takes time back to 0.5 seconds, the
    // first part is no longer ended, so it is updated again at 0.5 and its flag is cleared.
    void update(double progress) override {
        const double time = progress * duration();
        for (Part& part : parts_) {
            const double length = part.action->duration();
            const bool ended = time >= length - kTimeEpsilon;
            if (part.done && ended) {
                continue;
            }
            part.action->update(ended ? 1.0 : progressAt(time, length, part.perSecond));
            part.done = ended;
            // A part's update can lead to this spawn being stopped; the parts after it are then
            // left as they are.
            if (stopped()) {
                return;
            }
        }
    }

    void stop() override {
        Action::stop();
        for (Part& part : parts_) {
            part.action->stop();
        }
    }

    ActionPtr clone() const override {
        std::vector<ActionPtr> copies;
        copies.reserve(parts_.size());
        for (const Part& part : parts_) {
            copies.push_back(part.action->clone());
        }
        return std::make_unique<Spawn>(std::move(copies));
    }

  private:
    std::vector<Part> parts_;
};

}  // namespace

ActionPtr spawn(std::vector<ActionPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}

}  // namespace engine::act
