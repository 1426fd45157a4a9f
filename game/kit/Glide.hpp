#pragma once

#include <functional>
#include <vector>

#include "engine/action/Action.hpp"
#include "engine/core/Geometry.hpp"

namespace engine {
class Node;
}

// A node's trip to a point and what its arrival does (a copy put on the cake, a copy sent back
// to the grid). One trip runs at a time: a new trip, or the node taken up again, lands the
// running one at once, so no two trips pull the node and no arrival comes late over a new drag.
class Glide {
  public:
    struct Trip {
        double seconds = 0;
        engine::Vec2 to = {};
        // Hides the node where the trip ends, before the arrival (else it stays shown).
        bool hideOnArrival = true;
        // Runs when the node gets there, or at once when the trip is landed early.
        std::function<void()> arrival = {};
        // Steps before the move, and steps after the arrival; landing early drops those left.
        std::vector<engine::ActionPtr> before = {};
        std::vector<engine::ActionPtr> after = {};
    };

    // Lands the running trip of `node`'s glide, then starts `trip` on `node`. The node must be
    // the same at every start and outlive the glide (a node of the scene's tree); no one else
    // stops its actions.
    void start(engine::Node& node, Trip trip);
    // The node is taken up: a trip still running arrives now, where the node stands (hidden
    // if the trip would hide it), and the rest of its steps are dropped.
    void land();
    // Between start and arrival.
    bool travelling() const { return static_cast<bool>(arrival_); }

  private:
    void arrive();

    engine::Node* node_ = nullptr;
    // The trip's action while it runs (cleared by its own last step).
    engine::Action* running_ = nullptr;
    bool hideOnArrival_ = true;
    std::function<void()> arrival_;
};
