/*
 * Keeps the scene tree: each node owns its children, points back to its parent, and holds its
 * placement relative to that parent. Children stay sorted by z and then by arrival, an order that
 * lookups and walks follow. Enter, entrance-finished and exit calls pass from a node down to its
 * children, and the running flag decides who receives them. Transforms are worked out afresh from
 * the fields at each request, up the parent chain for world positions. Changes to names, order or
 * membership are announced to the engine.
 */
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "action/ActionRunner.hpp"
#include "core/EngineInternals.hpp"
#include "engine/action/Action.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/time/Scheduler.hpp"

namespace engine {

namespace {

// The names from the root down to `node`, joined by '/'; unnamed nodes show their kind.
std::string pathOf(const Node& node) {
    // Collected from the node upwards, then read backwards to start at the root, as in
    // "main/(kind)/ok" for an unnamed node in the middle.
    std::vector<const Node*> chain;
    for (const Node* at = &node; at; at = at->parent()) {
        chain.push_back(at);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& at = **it;
        if (!path.empty()) {
            path += '/';
        }
        if (at.name().empty()) {
            path.append("(").append(at.kind()).append(")");
        } else {
            path.append(at.name());
        }
    }
    return path;
}

// Calls `visit` on each child present now that is still a child when its turn comes.
template <class Visit>
void forEachChildStill(const std::vector<std::unique_ptr<Node>>& children, Visit visit) {
    // The snapshot keeps the loop valid when a visit changes the list. A pointer in it may belong
    // to a destroyed child, so it is compared with the current children before it is followed.
    // Children added during the walk are not visited.
    std::vector<Node*> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children) {
        snapshot.push_back(child.get());
    }
    for (Node* child : snapshot) {
        const bool stillThere =
            std::any_of(children.begin(), children.end(),
                        [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
        if (stillThere) {
            visit(*child);
        }
    }
}

}  // namespace

Node::Node(Engine& engine) : engine_(engine) {}

// Withdraws what the engine's scheduler, input and action runner hold for this node, so none of
// them keeps a pointer to it.
Node::~Node() {
    engine_.scheduler().cancelAll(*this);
    engine_.input().removeAllFor(*this);
    // Actions, body and timeline go first, before the children (declared in another order).
    actionRunner(engine_).withdraw(*this);
    body_.reset();
    timeline_.reset();
}

// ---- tree ----

void Node::setName(std::string name) {
    name_ = std::move(name);
    engine_.treeChanged();
}

// Takes ownership and returns a plain pointer to the child. With siblings at z 0, 0 and 5, a
// newcomer at z 0 lands at index 2, before the 5.
Node* Node::addChild(std::unique_ptr<Node> child, int z) {
    assert(child && "Node::addChild: no child given");
    assert(!child->parent_ && "Node::addChild: the child already has a parent");
    engine_.treeChanged();
    Node* observer = child.get();
    observer->parent_ = this;
    observer->localZ_ = z;
    observer->arrival_ = nextArrival_++;
    // The newcomer arrived last: it goes after every sibling of the same or a lower z.
    auto at = std::upper_bound(
        children_.begin(), children_.end(), z,
        [](int value, const std::unique_ptr<Node>& sibling) { return value < sibling->localZ_; });
    children_.insert(at, std::move(child));
    // Entering comes last, so the child's handler already finds itself in the tree. Under a parent
    // that is not running, the child enters when the parent does.
    if (running_) {
        observer->onEnter();
    }
    return observer;
}

// Hands the node to the caller, or null if it has no parent. Its children stay with it.
std::unique_ptr<Node> Node::detachFromParent() {
    if (!parent_) {
        return nullptr;
    }
    engine_.treeChanged();
    // Exits while still attached, so exit handlers can reach the parent. They may also detach the
    // node, which is why `parent_` is read again afterwards.
    if (running_) {
        onExit();
    }
    Node* parent = parent_;
    if (!parent) {
        return nullptr;  // an exit handler took the node out already
    }
    auto& siblings = parent->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<Node>& child) { return child.get() == this; });
    assert(it != siblings.end() && "Node::detachFromParent: not among the parent's children");
    // Moved out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::removeFromParent() {
    // Nothing of this node may be touched once `self` goes out of scope.
    std::unique_ptr<Node> self = detachFromParent();
}

void Node::setLocalZ(int z) {
    localZ_ = z;
    engine_.treeChanged();
    if (parent_) {
        parent_->sortChildren();
    }
}

// std::sort does not keep the order of equals, so arrival settles ties. A child moved from z 0 to
// 5 and back returns to its old place among its siblings at z 0.
void Node::sortChildren() {
    std::sort(children_.begin(), children_.end(),
              [](const std::unique_ptr<Node>& left, const std::unique_ptr<Node>& right) {
                  if (left->localZ_ != right->localZ_) {
                      return left->localZ_ < right->localZ_;
                  }
                  return left->arrival_ < right->arrival_;
              });
}

// Looks at direct children only. Of several with the same name, the first in z order wins.
Node* Node::findChild(std::string_view name) const {
    // An empty name names nothing, not the first unnamed child.
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// An empty path is allowed; "/a", "a/" and "a//b" are not, since each holds an empty name.
bool isNodePath(std::string_view path) {
    return path.empty() ||
           (path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos);
}

// Only the first name may be searched at any depth, and only with PathStart::Anywhere; each later
// name must be a direct child of the last match. There is no second try: if the first match lacks
// the rest of the path, the result is null. An empty path that does not start Anywhere gives this
// node.
Node* Node::findPath(std::string_view chain, PathStart start) const {
    if (!isNodePath(chain) || (start == PathStart::Anywhere && chain.empty())) {
        return nullptr;
    }
    const Node* at = this;
    for (bool first = true; at && !chain.empty(); first = false) {
        const std::string_view name = chain.substr(0, chain.find('/'));
        at = first && start == PathStart::Anywhere ? at->findDescendant(name) : at->findChild(name);
        // Drops the name and its slash: "panel/ok" loses 6 characters and leaves "ok". The last
        // name has no slash, so the minimum keeps the cut within the text.
        chain.remove_prefix(std::min(chain.size(), name.size() + 1));
    }
    return const_cast<Node*>(at);
}

// Empty names are not skipped: "" and "a" give "/a", which isNodePath() refuses.
std::string Node::joinPath(std::initializer_list<std::string_view> names) {
    std::string joined;
    for (const std::string_view* name = names.begin(); name != names.end(); ++name) {
        joined.append(name == names.begin() ? "" : "/").append(*name);
    }
    return joined;
}

// Searches depth first, so a match deep inside an earlier child wins over a later direct child.
// The node itself is never a match.
Node* Node::findDescendant(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Node* found = child->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::reportMissing(std::string_view what, std::string_view expectedKind) const {
    const Node* found = findPath(what);
    std::string detail;
    // Tested before `found`, because findPath() can answer an empty path with this node itself. If
    // nothing was found under a valid path, the detail stays empty.
    if (what.empty() || !isNodePath(what)) {
        detail = "an empty name names no node";
    } else if (found) {
        detail =
            "found a " + std::string(found->kind()) + ", expected a " + std::string(expectedKind);
    }
    engine_.reportFault("node", std::string(what), pathOf(*this), std::move(detail));
}

StandIns& Node::standIns() const {
    return engine_.standIns();
}

// ---- placement and appearance ----

void Node::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
}

void Node::setScale(double sx, double sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void Node::setRotation(double degrees) {
    rotation_ = degrees;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

void Node::setOpacity(int opacity) {
    // Out-of-range values are clamped, not refused: 300 becomes 255 and -5 becomes 0.
    opacity_ = std::clamp(opacity, 0, 255);
}

// ---- geometry ----

Affine Node::toParentTransform() const {
    // Clockwise on screen is a negative angle in the usual counter-clockwise sense.
    double cosine = 1;
    double sine = 0;
    // Without rotation the exact 1 and 0 are kept and the trigonometry is skipped.
    if (rotation_ != 0) {
        const double radians = -rotation_ * std::numbers::pi / 180;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    Affine t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    // The anchor is a fraction of the content size, and the offset moves that point onto
    // `position_`. A 100x50 node at (200, 100), anchored at (0.5, 0.5) and turned 90 degrees, has
    // the offset (-50, -25); its local origin lands at (175, 150) and its centre at (200, 100).
    const double offsetX = -anchor_.x * contentSize_.width;
    const double offsetY = -anchor_.y * contentSize_.height;
    t.tx = position_.x + t.a * offsetX + t.c * offsetY;
    t.ty = position_.y + t.b * offsetX + t.d * offsetY;
    return t;
}

// Each ancestor's transform is applied after those below it, so the order of the walk matters.
Affine Node::toWorldTransform() const {
    Affine t = toParentTransform();
    for (const Node* at = parent_; at; at = at->parent_) {
        t = at->toParentTransform().after(t);
    }
    return t;
}

// In the parent's space, and from this node's content size alone; children do not widen it.
Rect Node::boundingBox() const {
    return toParentTransform().applyToRect({{0, 0}, contentSize_});
}

Vec2 Node::toLocal(Vec2 world) const {
    return toWorldTransform().inverse().apply(world);
}

bool Node::shownWithAncestors() const {
    for (const Node* at = this; at; at = at->parent()) {
        if (!at->visible()) {
            return false;
        }
    }
    return true;
}

Vec2 Node::toWorld(Vec2 local) const {
    return toWorldTransform().apply(local);
}

// ---- physics ----

void Node::setPhysicsBody(std::unique_ptr<PhysicsBody> body) {
    // The node owns the body: a former one is destroyed here, and null just removes it.
    body_ = std::move(body);
}

// ---- life in the running tree ----
// Handlers may add or remove children while the tree is walked, so each walk goes over a
// snapshot and skips nodes that left meanwhile or are already in the wanted state.

void Node::onEnter() {
    // Set before the walk, so a child that a handler adds to this node enters at once through
    // addChild(). The check on `running_` below keeps it from entering twice.
    running_ = true;
    forEachChildStill(children_, [](Node& child) {
        if (!child.running_) {
            child.onEnter();
        }
    });
}

void Node::onEntranceFinished() {
    forEachChildStill(children_, [](Node& child) {
        // A child that a sibling's handler has made exit meanwhile is passed over.
        if (child.running_) {
            child.onEntranceFinished();
        }
    });
}

void Node::onExit() {
    // Cleared before the walk, so a child added to this node during its exit does not enter.
    running_ = false;
    forEachChildStill(children_, [](Node& child) {
        if (child.running_) {
            child.onExit();
        }
    });
}

// ---- copies ----

std::unique_ptr<Node> Node::clone() const {
    auto copy = std::make_unique<Node>(engine_);
    copyBaseInto(*copy);
    return copy;
}

// The body, the timeline and running actions are not copied. Children are cloned through their own
// clone() and added in the current order, so ties in z keep their order under fresh arrival
// numbers.
void Node::copyBaseInto(Node& target) const {
    target.name_ = name_;
    target.localZ_ = localZ_;
    target.position_ = position_;
    target.anchor_ = anchor_;
    target.scaleX_ = scaleX_;
    target.scaleY_ = scaleY_;
    target.rotation_ = rotation_;
    target.contentSize_ = contentSize_;
    target.visible_ = visible_;
    target.opacity_ = opacity_;
    target.color_ = color_;
    target.touchTarget_ = touchTarget_;
    for (const auto& child : children_) {
        target.addChild(child->clone(), child->localZ_);
    }
}

}  // namespace engine
