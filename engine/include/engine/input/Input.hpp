#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

class Engine;
class Node;

// One finger on the screen, in design (world) coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 start;
};

// Handlers of a one-by-one touch listener. `down` claims the touch by returning true; only a
// claimed touch sends its moves and its end (or cancel) to the same listener.
struct TouchHandlers {
    std::function<bool(const Touch&)> down;
    std::function<void(const Touch&)> move;
    std::function<void(const Touch&)> up;
    std::function<void(const Touch&)> cancel;
    // A claiming listener that swallows hides the touch from the listeners behind it.
    bool swallow = true;
};

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double time = 0;
};

struct ContactHandlers {
    std::function<bool()> begin;
    std::function<bool()> preSolve;
    std::function<void()> postSolve;
};

using ListenerId = std::uint64_t;

// Routes device input to listeners bound to nodes. Only listeners whose node is in the running
// tree hear anything; touches go front to back in drawing order (children before parents,
// higher z first). Removing listeners is safe from inside a handler.
class Input {
  public:
    explicit Input(Engine& engine);

    ListenerId addTouchListener(Node& node, TouchHandlers handlers);
    ListenerId addAccelerationListener(Node& node, std::function<void(const Acceleration&)> fn);
    ListenerId addBackKeyListener(Node& node, std::function<void()> fn);
    ListenerId addContactListener(Node& node, ContactHandlers handlers);
    void remove(ListenerId id);
    void removeAllFor(const Node& node);
    // Every listener of every kind, as the game does before each change of scene.
    void removeAll();

    void setAccelerometerEnabled(bool enabled) { accelerometer_ = enabled; }
    bool accelerometerEnabled() const { return accelerometer_; }

    // From the device (design coordinates). Returns whether a listener claimed the touch-down.
    bool touchDown(int id, Vec2 location);
    void touchMove(int id, Vec2 location);
    void touchUp(int id, Vec2 location);
    void touchCancel(int id, Vec2 location);
    void accelerate(const Acceleration& value);
    void backKey();

    std::size_t listenerCount() const;
    // Whether a touch listener is bound to the node itself (for read-back: what takes touches).
    bool hasTouchListener(const Node& node) const;

  private:
    enum class Kind { Touch, Acceleration, BackKey, Contact };
    struct Listener {
        ListenerId id;
        Kind kind;
        Node* node;
        TouchHandlers touch;
        std::function<void(const Acceleration&)> acceleration;
        std::function<void()> back;
        ContactHandlers contact;
        bool live = true;
    };
    struct Claim {
        int touchId;
        ListenerId listener;
        Touch touch;
    };
    void endTouch(int id, Vec2 location, bool cancelled);
    Listener* find(ListenerId id);
    ListenerId add(Listener listener);
    // Touch listeners that may take a touch-down, front to back.
    std::vector<ListenerId> touchCandidates() const;
    // Drops removed listeners once no handler is running.
    void compact();

    Engine& engine_;
    std::vector<Listener> listeners_;
    std::vector<Claim> claims_;
    ListenerId nextId_ = 1;
    bool accelerometer_ = false;
    int dispatching_ = 0;  // handlers running now; removal only marks listeners meanwhile
};

}  // namespace engine
