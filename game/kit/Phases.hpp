#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <span>

// A scene's state machine: its phases (an enumeration of the scene's), the moves between them
// it allows, and the one place that says whether a touch is refused. The flags a scene's
// vocabulary names stay in the scene as accessors of that name reading the phase
// (`bool itemBusy() const { return phases.is(Flying); }`).

template <class Phase>
struct PhaseMove {
    Phase from;
    Phase to;
};

template <class Phase>
class Phases {
  public:
    // The tables must outlive the object (static constexpr arrays).
    constexpr Phases(Phase start, std::span<const PhaseMove<Phase>> moves,
                     std::span<const Phase> refusingTouches = {})
        : now_(start), moves_(moves), refusing_(refusingTouches) {}

    constexpr Phase now() const { return now_; }
    constexpr bool is(Phase phase) const { return now_ == phase; }
    constexpr bool isAny(std::initializer_list<Phase> phases) const {
        return std::find(phases.begin(), phases.end(), now_) != phases.end();
    }
    // Whether the table has a move from the current phase to `to`.
    constexpr bool allows(Phase to) const {
        return std::any_of(moves_.begin(), moves_.end(), [this, to](const PhaseMove<Phase>& m) {
            return m.from == now_ && m.to == to;
        });
    }
    // Moves to `to`. A move the table does not hold is the scene's mistake: it asserts, and
    // without asserts the phase stays; the answer says whether the phase changed.
    constexpr bool moveTo(Phase to) {
        if (!allows(to)) {
            assert(false && "Phases::moveTo: the transition table has no such move");
            return false;
        }
        now_ = to;
        return true;
    }
    // While true the scene refuses every touch before the frame's buttons see it.
    constexpr bool refusesTouch() const {
        return std::find(refusing_.begin(), refusing_.end(), now_) != refusing_.end();
    }

  private:
    Phase now_;
    std::span<const PhaseMove<Phase>> moves_;
    std::span<const Phase> refusing_;
};
