#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Sprite.hpp"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem& sender)>;

// A menu entry drawn with a normal and a pressed picture.
class MenuItem : public Sprite {
  public:
    static constexpr std::string_view kKind = "menuItem";

    explicit MenuItem(Engine& engine);
    static std::unique_ptr<MenuItem> create(Engine& engine, std::string_view normal,
                                            std::string_view pressed, MenuCallback callback);

    std::string_view kind() const override { return kKind; }

    void setNormalPicture(std::string_view picture);
    void setPressedPicture(std::string_view picture);
    const std::string& normalPicture() const { return normal_; }
    const std::string& pressedPicture() const { return pressed_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    // Used by the menu: shows the pressed picture while held, fires on release over it.
    void press();
    void release(bool fire);

    std::unique_ptr<Node> clone() const override;

  private:
    std::string normal_;
    std::string pressed_;
    bool enabled_ = true;
    bool pressed_down_ = false;
    MenuCallback callback_;
};

// Holds menu items and takes the touches that land on an enabled, visible item while the
// menu itself is visible and enabled. It listens for touches while it is in the running tree.
class Menu : public Node {
  public:
    static constexpr std::string_view kKind = "menu";

    explicit Menu(Engine& engine);
    ~Menu() override;
    static std::unique_ptr<Menu> create(Engine& engine);

    std::string_view kind() const override { return kKind; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    void onEnter() override;
    void onExit() override;

    std::unique_ptr<Node> clone() const override;

  private:
    bool onTouchDown(Vec2 world);
    void onTouchUp(Vec2 world, bool cancelled);
    MenuItem* itemAt(Vec2 world) const;

    bool enabled_ = true;
    MenuItem* held_ = nullptr;
    std::uint64_t listener_ = 0;
};

}  // namespace engine
