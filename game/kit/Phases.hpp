#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/core/Engine.hpp"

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
    // The tables must outlive the object (static constexpr arrays); `engine` hears of moves
    // the table does not hold.
    Phases(engine::Engine& engine, Phase start, std::span<const PhaseMove<Phase>> moves,
           std::span<const Phase> refusingTouches = {})
        : engine_(engine), now_(start), moves_(moves), refusing_(refusingTouches) {}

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
    // Moves to `to`. A move the table does not hold is the scene's mistake: it is reported
    // as a misuse and the phase stays. The answer says whether the phase changed.
    bool moveTo(Phase to) {
        if (!allows(to)) {
            engine_.reportMisuse("phase move " + std::to_string(static_cast<int>(now_)) + " to " +
                                 std::to_string(static_cast<int>(to)) +
                                 " is not in the scene's table; the phase stays");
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
    engine::Engine& engine_;
    Phase now_;
    std::span<const PhaseMove<Phase>> moves_;
    std::span<const Phase> refusing_;
};
