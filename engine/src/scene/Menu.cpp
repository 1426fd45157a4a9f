/*
 * Turns touches into button presses. A menu listens for touches while it is in the running tree: a
 * touch going down finds the topmost usable item under it, holds it and shows it pressed. When the
 * touch ends, the item goes back to its normal picture, and its callback runs only if the touch
 * ended over that same item and was not cancelled. The held item is a plain pointer, since the
 * menu's child list owns the items.
 */
#include "engine/scene/Menu.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

namespace engine {

// ---- MenuItem ----

MenuItem::MenuItem(Engine& engine) : Sprite(engine) {}

std::unique_ptr<MenuItem> MenuItem::create(Engine& engine, std::string_view normal,
                                           std::string_view pressed, MenuCallback callback) {
    auto item = std::make_unique<MenuItem>(engine);
    item->setNormalPicture(normal);
    item->setPressedPicture(pressed);
    item->setCallback(std::move(callback));
    return item;
}

// While the item is pressed the new picture is only stored; release() shows it.
void MenuItem::setNormalPicture(std::string_view picture) {
    normal_ = std::string(picture);
    if (!pressed_down_) {
        setPicture(normal_);
    }
}

void MenuItem::setPressedPicture(std::string_view picture) {
    pressed_ = std::string(picture);
    if (pressed_down_) {
        setPicture(pressed_);
    }
}

// Without a pressed picture the item keeps its normal one while held.
void MenuItem::press() {
    pressed_down_ = true;
    if (!pressed_.empty()) {
        setPicture(pressed_);
    }
}

// The item is back at rest before the callback runs, so the callback sees its normal state.
void MenuItem::release(bool fire) {
    pressed_down_ = false;
    setPicture(normal_);
    if (fire && callback_) {
        // The callback may destroy this item (and its callback): run a copy, touch nothing after.
        MenuCallback callback = callback_;
        callback(*this);
    }
}

std::unique_ptr<Node> MenuItem::clone() const {
    auto copy = std::make_unique<MenuItem>(engine());
    copySpriteInto(*copy);
    copy->normal_ = normal_;
    copy->pressed_ = pressed_;
    copy->enabled_ = enabled_;
    copy->callback_ = callback_;
    return copy;
}

// ---- Menu ----

Menu::Menu(Engine& engine) : Node(engine) {}

Menu::~Menu() = default;

std::unique_ptr<Menu> Menu::create(Engine& engine) {
    return std::make_unique<Menu>(engine);
}

// The handlers capture `this`, so the listener must not outlive the menu; onExit() removes it by
// the id kept here.
void Menu::onEnter() {
    Node::onEnter();
    TouchHandlers handlers;
    handlers.down = [this](const Touch& touch) { return onTouchDown(touch.location); };
    handlers.up = [this](const Touch& touch) { onTouchUp(touch.location, false); };
    handlers.cancel = [this](const Touch& touch) { onTouchUp(touch.location, true); };
    handlers.swallow = true;
    listener_ = engine().input().addTouchListener(*this, std::move(handlers));
}

void Menu::onExit() {
    engine().input().remove(listener_);
    listener_ = 0;
    if (held_) {
        MenuItem* item = held_;
        held_ = nullptr;
        item->release(false);
    }
    Node::onExit();
}

// The items come along through copyBaseInto(), which clones the children. The listener and the
// held item are not copied; the copy registers its own listener when it enters.
std::unique_ptr<Node> Menu::clone() const {
    auto copy = std::make_unique<Menu>(engine());
    copyBaseInto(*copy);
    copy->enabled_ = enabled_;
    return copy;
}

// Returns true only when an item was pressed, so a hidden or disabled menu claims no touch.
bool Menu::onTouchDown(Vec2 world) {
    if (!enabled_ || !shownWithAncestors()) {
        return false;
    }
    MenuItem* item = itemAt(world);
    if (!item) {
        return false;
    }
    held_ = item;
    item->press();
    return true;
}

// Until the search below finds the held pointer among the children it is only compared, never
// followed. `held_` is cleared first because the callback may destroy the menu.
void Menu::onTouchUp(Vec2 world, bool cancelled) {
    MenuItem* item = held_;
    held_ = nullptr;
    // The item may have left the menu (or died) while it was held.
    const bool stillHere =
        std::any_of(children().begin(), children().end(),
                    [item](const std::unique_ptr<Node>& child) { return child.get() == item; });
    if (!item || !stillHere) {
        return;
    }
    const bool fire = !cancelled && itemAt(world) == item;
    item->release(fire);
}

// Works in the menu's own space, which is the space its children's bounding boxes are in. Hidden
// and disabled items are passed over, so an item behind them can be hit.
MenuItem* Menu::itemAt(Vec2 world) const {
    const Vec2 local = toLocal(world);
    // Front to back: the last drawn child is on top.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->enabled() && item->visible() && item->boundingBox().contains(local)) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace engine
