/*
 * Keeps one table of listeners and passes touches, acceleration and the back key to them. A touch
 * down is offered from the frontmost node backwards, and each listener that accepts it gets a
 * claim, which decides who hears the later moves and the end of that touch. Handlers may add or
 * remove listeners while they run, so removal only marks an entry dead, dispatch works from ids or
 * copies, and compact erases the dead once the outermost dispatch is over.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

namespace {

using DrawOrder = std::unordered_map<const Node*, std::size_t>;

// Numbers nodes in the order they are drawn: children below zero, the node, then the rest.
void numberInDrawingOrder(const Node& node, DrawOrder& order) {
    // Relies on the children being sorted by local z: the first loop stops at the first child that
    // is not negative. With z values -2, -1, 0 and 3, the first two are numbered before the node
    // and the last two after it.
    const auto& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->localZ() < 0; ++child) {
        numberInDrawingOrder(**child, order);
    }
    // The map's size before the insertion is the next free number, so numbering runs on without
    // gaps through the recursion and from one scene to the next.
    order.emplace(&node, order.size());
    for (; child != children.end(); ++child) {
        numberInDrawingOrder(**child, order);
    }
}

DrawOrder drawingOrder(const Engine& engine) {
    DrawOrder order;
    // The outgoing scene is numbered first, which puts the running one in front during a
    // transition: if the outgoing scene has 5 nodes they take 0 to 4, and the running scene starts
    // at 5.
    if (const Scene* outgoing = engine.director().outgoingScene()) {
        numberInDrawingOrder(*outgoing, order);
    }
    if (const Scene* running = engine.director().runningScene()) {
        numberInDrawingOrder(*running, order);
    }
    return order;
}

// Keeps the listener table steady while handlers run: they may add or remove listeners.
class Dispatch {
  public:
    // A counter rather than a flag, because a handler may itself feed input and start a dispatch
    // inside this one. The destructor lowers it even when a handler throws.
    explicit Dispatch(int& depth) : depth_(depth) { ++depth_; }
    ~Dispatch() { --depth_; }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

  private:
    int& depth_;
};

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

ListenerId Input::add(Listener listener) {
    // Replaces the 0 the callers pass as a placeholder. Adding can move the whole table, so
    // pointers from find do not survive it.
    listener.id = nextId_++;
    listeners_.push_back(std::move(listener));
    return listeners_.back().id;
}

ListenerId Input::addTouchListener(Node& node, TouchHandlers handlers) {
    return add(Listener{0, Kind::Touch, &node, std::move(handlers), {}, {}, {}});
}

ListenerId Input::addAccelerationListener(Node& node, std::function<void(const Acceleration&)> fn) {
    return add(Listener{0, Kind::Acceleration, &node, {}, std::move(fn), {}, {}});
}

ListenerId Input::addBackKeyListener(Node& node, std::function<void()> fn) {
    return add(Listener{0, Kind::BackKey, &node, {}, {}, std::move(fn), {}});
}

ListenerId Input::addContactListener(Node& node, ContactHandlers handlers) {
    return add(Listener{0, Kind::Contact, &node, {}, {}, {}, std::move(handlers)});
}

// An unknown or already removed id changes nothing. During a dispatch the listener goes silent at
// once, because find skips dead entries, but its slot stays until compact may erase it.
void Input::remove(ListenerId id) {
    if (Listener* listener = find(id)) {
        listener->live = false;
    }
    compact();
}

// Listeners hold a plain pointer to their node, so this must run before the node is gone.
void Input::removeAllFor(const Node& node) {
    for (Listener& listener : listeners_) {
        if (listener.node == &node) {
            listener.live = false;
        }
    }
    compact();
}

void Input::removeAll() {
    for (Listener& listener : listeners_) {
        listener.live = false;
    }
    compact();
}

// Dead entries can linger during a dispatch and are left out of the count.
std::size_t Input::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                  [](const Listener& l) { return l.live; }));
}

bool Input::hasTouchListener(const Node& node) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&node](const Listener& l) {
        return l.live && l.kind == Kind::Touch && l.node == &node;
    });
}

// The pointer is good only until the table changes; callers look the id up again after each
// handler.
Input::Listener* Input::find(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Listener& l) { return l.id == id && l.live; });
    return it == listeners_.end() ? nullptr : &*it;
}

// Call it after the Dispatch guard has gone out of scope, as the input methods here do; inside a
// dispatch it returns without erasing. Claims whose listener is gone are dropped too, so a removed
// listener hears no end of its touch.
void Input::compact() {
    if (dispatching_ > 0) {
        return;
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.live; });
    std::erase_if(claims_, [this](const Claim& claim) { return !find(claim.listener); });
}

std::vector<ListenerId> Input::touchCandidates() const {
    const DrawOrder order = drawingOrder(engine_);
    std::vector<std::pair<std::size_t, ListenerId>> ranked;
    for (const Listener& listener : listeners_) {
        if (listener.live && listener.kind == Kind::Touch && listener.node->running()) {
            // Ranks start at 1 for drawn nodes, leaving 0 for a running node found in neither
            // scene, which is therefore asked last.
            auto drawn = order.find(listener.node);
            ranked.emplace_back(drawn == order.end() ? 0 : drawn->second + 1, listener.id);
        }
    }
    // The later drawn is more in front; listeners of one node keep the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& left, const auto& right) { return left.first > right.first; });
    std::vector<ListenerId> ids;
    ids.reserve(ranked.size());
    for (const auto& entry : ranked) {
        ids.push_back(entry.second);
    }
    return ids;
}

bool Input::touchDown(int id, Vec2 location) {
    // A new press with an id still claimed replaces the old touch; its former listeners get
    // neither up nor cancel.
    std::erase_if(claims_, [id](const Claim& claim) { return claim.touchId == id; });
    const Touch touch{id, location, location};
    bool claimed = false;
    {
        Dispatch dispatch(dispatching_);
        for (ListenerId candidate : touchCandidates()) {
            // Looked up again for each candidate, since an earlier handler may have removed this
            // listener or taken its node off the running scene.
            Listener* listener = find(candidate);
            if (!listener || !listener->node->running() || !listener->touch.down) {
                continue;
            }
            // A copy: the handler may add listeners and so move the table.
            const TouchHandlers handlers = listener->touch;
            if (!handlers.down(touch)) {
                continue;
            }
            claimed = true;
            // Several listeners can claim one touch as long as none of those accepting it
            // swallows. With three candidates where the second accepts and swallows, the third is
            // not asked.
            claims_.push_back(Claim{id, candidate, touch});
            if (handlers.swallow) {
                break;
            }
        }
    }
    compact();
    return claimed;
}

void Input::touchMove(int id, Vec2 location) {
    std::vector<Claim> claims;
    for (Claim& claim : claims_) {
        if (claim.touchId == id) {
            // The new location goes into the stored claim as well as the copy, even for listeners
            // without a move handler. Dispatch then walks the copies, because a handler may change
            // the claims.
            claim.touch.location = location;
            claims.push_back(claim);
        }
    }
    {
        Dispatch dispatch(dispatching_);
        for (const Claim& claim : claims) {
            Listener* listener = find(claim.listener);
            if (listener && listener->touch.move) {
                const auto move = listener->touch.move;
                move(claim.touch);
            }
        }
    }
    compact();
}

void Input::touchUp(int id, Vec2 location) {
    endTouch(id, location, false);
}

void Input::touchCancel(int id, Vec2 location) {
    endTouch(id, location, true);
}

// The claims leave the table before any handler runs, so a handler can start a new touch with the
// same id without losing it, and a second end for the same touch reaches nobody.
void Input::endTouch(int id, Vec2 location, bool cancelled) {
    std::vector<Claim> claims;
    std::erase_if(claims_, [&](const Claim& claim) {
        if (claim.touchId != id) {
            return false;
        }
        claims.push_back(claim);
        claims.back().touch.location = location;
        return true;
    });
    {
        Dispatch dispatch(dispatching_);
        for (const Claim& claim : claims) {
            Listener* listener = find(claim.listener);
            if (!listener) {
                continue;
            }
            // Copied out of the table, as the handler may add listeners and so move the entry it
            // was called from.
            const auto end = cancelled ? listener->touch.cancel : listener->touch.up;
            if (end) {
                end(claim.touch);
            }
        }
    }
    compact();
}

void Input::accelerate(const Acceleration& value) {
    if (!accelerometer_) {
        return;
    }
    // Ids are gathered first, so a listener added by a handler waits for the next value. Unlike
    // the back key, acceleration does not ask whether the node is running.
    std::vector<ListenerId> ids;
    for (const Listener& listener : listeners_) {
        if (listener.live && listener.kind == Kind::Acceleration) {
            ids.push_back(listener.id);
        }
    }
    {
        Dispatch dispatch(dispatching_);
        for (ListenerId id : ids) {
            Listener* listener = find(id);
            if (listener && listener->acceleration) {
                const auto fn = listener->acceleration;
                fn(value);
            }
        }
    }
    compact();
}

void Input::backKey() {
    std::vector<ListenerId> ids;
    for (const Listener& listener : listeners_) {
        // Each back listener on a running node is called in the order of adding; none can stop the
        // others. The running test is repeated before the call, because an earlier handler may
        // have changed scenes.
        if (listener.live && listener.kind == Kind::BackKey && listener.node->running()) {
            ids.push_back(listener.id);
        }
    }
    {
        Dispatch dispatch(dispatching_);
        for (ListenerId id : ids) {
            Listener* listener = find(id);
            if (listener && listener->back && listener->node->running()) {
                const auto fn = listener->back;
                fn();
            }
        }
    }
    compact();
}

}  // namespace engine
