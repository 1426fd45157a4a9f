#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/core/StandIns.hpp"
#include "engine/scene/NodePath.hpp"

namespace engine {

class Engine;
class Action;
class Timeline;
class PhysicsBody;

// A node of the scene tree. A parent owns its children; every other pointer to a node is an
// observer, valid while the node is in a live tree. Children are kept in drawing order: by
// local z-order, then by the order they were added.
class Node {
  public:
    explicit Node(Engine& engine);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Engine& engine() const { return engine_; }

    // What kind of node this is, for read-back and the package format ("node", "sprite", ...).
    static constexpr std::string_view kKind = "node";
    virtual std::string_view kind() const { return kKind; }

    const std::string& name() const { return name_; }
    void setName(std::string name);

    // ---- tree ----
    // Takes ownership of `child` and returns it as an observer.
    Node* addChild(std::unique_ptr<Node> child, int z = 0);
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* observer = child.get();
        addChild(std::unique_ptr<Node>(std::move(child)), z);
        return observer;
    }
    // Hands the node back to the caller (nullptr when it has no parent).
    std::unique_ptr<Node> detachFromParent();
    // Destroys the node; safe from inside one of its own action callbacks.
    void removeFromParent();
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int localZ() const { return localZ_; }
    void setLocalZ(int z);

    // The direct child of that name. A missing child is a packaging fault: it is reported and
    // a detached stand-in of the requested type comes back, so callers never get null.
    Node* child(std::string_view name) const { return child<Node>(name); }
    template <class T>
    T* child(std::string_view name) const;
    // The node a path names from here ("centreBone_0/faceBone/crown", see NodePath.hpp). A
    // missing node is a packaging fault, reported like a missing child.
    Node* path(std::string_view chain) const { return path<Node>(chain); }
    template <class T>
    T* path(std::string_view chain) const;
    // The same walk, one name per element.
    Node* path(std::initializer_list<std::string_view> names) const { return path<Node>(names); }
    template <class T>
    T* path(std::initializer_list<std::string_view> names) const;
    // Lookup without a fault: nullptr when missing. An empty name matches no node.
    Node* findChild(std::string_view name) const;
    // The one path walker: the node `chain` names from here, without a fault; nullptr when a
    // name is missing or the path breaks the rule of NodePath.hpp.
    Node* findPath(std::string_view chain, PathStart start = PathStart::Child) const;
    // Depth-first search of the whole subtree (this node excluded); nullptr when missing.
    Node* findDescendant(std::string_view name) const;

    // ---- placement ----
    Vec2 position() const { return position_; }
    // Inline: tweens set positions thousands of times a frame.
    void setPosition(Vec2 position) { position_ = position; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScale(double scale) { setScale(scale, scale); }
    void setScale(double sx, double sy);
    void setScaleX(double sx) { setScale(sx, scaleY_); }
    void setScaleY(double sy) { setScale(scaleX_, sy); }
    // Degrees, clockwise as seen on screen.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);

    // ---- appearance ----
    // The node's own flag; a hidden parent hides its subtree when drawn.
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Whether it and every node above it are visible, so that it is drawn.
    bool shownWithAncestors() const;
    // 0–255; values outside are clamped.
    int opacity() const { return opacity_; }
    void setOpacity(int opacity);
    Color3 color() const { return color_; }
    void setColor(Color3 color) { color_ = color; }

    // ---- touches ----
    // Marks a node its owner answers touches on in a touch handler of its own (a picture
    // used as a button, a thumbnail, a zone things are dropped or rubbed on), so that tools
    // can tell it from a decoration. Nothing in the engine acts on it: drawing and the
    // dispatch of touches are the same either way. A clone keeps it.
    bool touchTarget() const { return touchTarget_; }
    void setTouchTarget(bool target) { touchTarget_ = target; }

    // ---- geometry ----
    Affine toParentTransform() const;
    Affine toWorldTransform() const;
    // The content rectangle through the node-to-parent transform: in the parent's space.
    Rect boundingBox() const;
    // Conversions through the whole chain of parents.
    Vec2 toLocal(Vec2 world) const;
    Vec2 toWorld(Vec2 local) const;

    // ---- actions ----
    // Runs `action` on this node from the next frame on; the node owns it until it ends. The
    // pointer returned observes the action while it runs: the node frees an action once it
    // ends or is stopped, and a later action may then take the same address, so keep it only
    // while the action is known to run (a loop stopped from its own callback, say).
    Action* run(std::unique_ptr<Action> action);
    // Stops `action` if it is one of this node's running actions; nothing otherwise.
    void stopAction(Action* action);
    // Stops every action of this node and stops (but keeps) its timeline.
    void stopAllActions();
    std::size_t runningActions() const;

    // Makes `timeline` this node's timeline (replacing any earlier one) and returns it. The
    // node keeps it for its whole life, so the pointer stays valid while the node lives.
    Timeline* runTimeline(std::unique_ptr<Timeline> timeline);
    Timeline* timeline() const { return timeline_.get(); }

    // ---- physics ----
    void setPhysicsBody(std::unique_ptr<PhysicsBody> body);
    PhysicsBody* physicsBody() const { return body_.get(); }

    // ---- life in the running tree ----
    // Called by the director: entered when the scene starts showing, entrance finished when
    // its transition has ended, exit when it stops showing. They reach the whole subtree;
    // overrides must call the base.
    virtual void onEnter();
    virtual void onEntranceFinished();
    virtual void onExit();
    // True between onEnter and onExit.
    bool running() const { return running_; }

    // Copies this node's own properties and its subtree; used to instance layouts.
    virtual std::unique_ptr<Node> clone() const;

  protected:
    // Lets subclasses copy the base properties and the subtree into a fresh clone.
    void copyBaseInto(Node& target) const;

  private:
    void sortChildren();
    static std::string joinPath(std::initializer_list<std::string_view> names);
    // Reports a missing (or mistyped) child as a packaging fault.
    void reportMissing(std::string_view what, std::string_view expectedKind) const;
    StandIns& standIns() const;

    Engine& engine_;
    Vec2 position_;
    std::unique_ptr<Timeline> timeline_;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int localZ_ = 0;
    std::uint64_t arrival_ = 0;  // insertion order among siblings
    std::uint64_t nextArrival_ = 0;

    Vec2 anchor_{0, 0};
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    int opacity_ = 255;
    Color3 color_;
    bool running_ = false;
    bool touchTarget_ = false;

    std::unique_ptr<PhysicsBody> body_;
};

template <class T>
T* Node::child(std::string_view name) const {
    if (auto* typed = dynamic_cast<T*>(findChild(name))) {
        return typed;
    }
    reportMissing(name, T::kKind);
    return standIns().make<T>();
}

template <class T>
T* Node::path(std::string_view chain) const {
    if (auto* typed = dynamic_cast<T*>(findPath(chain))) {
        return typed;
    }
    reportMissing(chain, T::kKind);
    return standIns().make<T>();
}

template <class T>
T* Node::path(std::initializer_list<std::string_view> names) const {
    return path<T>(joinPath(names));
}

}  // namespace engine
