/*
 * Runs each trip as one action sequence on the node; the sequence and an early landing both end in
 * arrive, which fires the arrival once.
 */
#include "kit/Glide.hpp"

#include <utility>

#include "engine/action/Actions.hpp"
#include "engine/scene/Node.hpp"

void Glide::start(engine::Node& node, Trip trip) {
    using namespace engine::act;
    land();
    node_ = &node;
    hideOnArrival_ = trip.hideOnArrival;
    arrival_ = std::move(trip.arrival);
    // An empty arrival would make travelling() false and arrive() return before hiding the node,
    // so a no-op stands in.
    if (!arrival_) {
        arrival_ = [] {};
    }
    std::vector<engine::ActionPtr> steps = std::move(trip.before);
    steps.push_back(moveTo(trip.seconds, trip.to));
    steps.push_back(call([this] { arrive(); }));
    for (engine::ActionPtr& step : trip.after) {
        steps.push_back(std::move(step));
    }
    steps.push_back(call([this] { running_ = nullptr; }));
    running_ = node.run(sequence(std::move(steps)));
}

void Glide::land() {
    if (running_) {
        node_->stopAction(std::exchange(running_, nullptr));
    }
    arrive();
}

void Glide::arrive() {
    // Emptied before it is called, so an arrival that starts another trip cannot fire twice.
    std::function<void()> arrival = std::exchange(arrival_, nullptr);
    if (!arrival) {
        return;
    }
    if (hideOnArrival_) {
        node_->setVisible(false);
    }
    arrival();
}
