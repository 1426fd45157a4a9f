#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Timers per owner node. A keyed repeating timer fires every `interval` seconds (the first
// time one interval after it was set); a one-shot fires once. All of an owner's timers end
// when the owner is released. Timers set while timers run start with the next frame.
class Scheduler {
  public:
    using Tick = std::function<void(double dt)>;

    // Replaces any timer of the same owner and key. An empty key, a negative or a NaN time is
    // reported as a misuse (a time is then taken as 0); one-shots never match a key.
    void every(Node& owner, std::string key, double interval, Tick tick);
    void once(Node& owner, double delay, std::function<void()> fn);
    void cancel(const Node& owner, std::string_view key);
    void cancelAll(const Node& owner);
    bool scheduled(const Node& owner, std::string_view key) const;

    void advance(double dt);

  private:
    void runTimer(std::size_t index, double dt);

    struct Timer {
        const Node* owner;
        std::string key;  // unused by one-shots
        double interval;
        double elapsed = 0;
        bool repeat;
        bool live = true;
        bool fresh = false;
        Tick tick;
    };
    std::vector<Timer> timers_;
    bool advancing_ = false;
};

}  // namespace engine
