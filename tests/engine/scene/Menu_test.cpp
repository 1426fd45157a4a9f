// Menus: which touches they take and when an item fires.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Faults.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::Vec2;

// Sends touches through the engine's input to a menu with one item and checks whether the touch is
// taken, whether the callback fires and which picture shows. The pictures described here give the
// item its 80 × 40 size, and with it the area a touch must hit. The fixture places the menu in a
// running scene, which is what makes it listen, and the callback writes the item's name to a
// string that the tests compare.
enginetest::TestEngineDesc withButtonPictures() {
    enginetest::TestEngineDesc desc;
    desc.pictures = "btn/play.png 80x40 #ff0000\nbtn/playDown.png 80x40 #800000\n";
    return desc;
}

// A menu at (100, 100) inside a layer-like holder, with one 80 × 40 item centred at (50, 50)
// of the menu: the item covers x 110–190, y 130–170 of the world.
class MenuTest : public ::testing::Test {
  protected:
    // The raw pointers kept here are borrowed: ownership moves from item to menu to holder to
    // scene, and finally to the director, without the nodes changing address. A test that removes
    // the menu must not use the menu or item pointer afterwards.
    void SetUp() override {
        auto made = engine::Scene::create(test.engine(), {"Stage", false});
        holder = made->addChild(std::make_unique<engine::Node>(test.engine()));
        auto newMenu = Menu::create(test.engine());
        newMenu->setPosition({100, 100});
        item = newMenu->addChild(
            MenuItem::create(test.engine(), "btn/play.png", "btn/playDown.png",
                             [this](MenuItem& sender) { fired += sender.name() + ";"; }));
        item->setName("play");
        item->setPosition({50, 50});
        menu = holder->addChild(std::move(newMenu));
        test->director().runFirst(std::move(made));
    }

    // Answers whether the press was taken. The release is sent either way, so a press that missed
    // can be shown not to fire even when it ends on the item.
    bool tap(Vec2 down, Vec2 up) {
        const bool taken = test->input().touchDown(0, down);
        test->input().touchUp(0, up);
        return taken;
    }

    enginetest::TestEngine test{withButtonPictures()};
    engine::Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
    std::string fired;
};

TEST_F(MenuTest, AnItemTakesItsPicturesSizeAndShowsThePressedPictureWhileHeld) {
    EXPECT_EQ(item->contentSize(), (engine::Size{80, 40}));
    EXPECT_EQ(item->anchor(), (Vec2{0.5, 0.5}));
    EXPECT_EQ(menu->anchor(), (Vec2{0, 0}));
    EXPECT_TRUE(test->input().touchDown(0, {150, 150}));
    EXPECT_EQ(item->picture(), "btn/playDown.png");
    test->input().touchUp(0, {150, 150});
    EXPECT_EQ(item->picture(), "btn/play.png");
    EXPECT_TRUE(test->faults().all().empty());
}

struct TapCase {
    const char* label;
    Vec2 down;
    Vec2 up;
    bool taken;
    bool fires;
};

// The item's edges belong to it: a press on (110, 130) and a release on (190, 170) are opposite
// corners and still fire. A press at x 105 or y 125 is 5 outside and is not taken. A release
// elsewhere was taken at the press but fires nothing.
TEST_F(MenuTest, FiresOnlyWhenTheTouchEndsOnTheItemItStartedOn) {
    const TapCase cases[] = {
        {"centre", {150, 150}, {150, 150}, true, true},
        {"on the corner", {110, 130}, {190, 170}, true, true},
        {"released elsewhere", {150, 150}, {300, 300}, true, false},
        {"pressed beside it", {105, 150}, {150, 150}, false, false},
        {"below it", {150, 125}, {150, 150}, false, false},
    };
    for (const TapCase& c : cases) {
        fired.clear();
        EXPECT_EQ(tap(c.down, c.up), c.taken) << c.label;
        EXPECT_EQ(fired, c.fires ? "play;" : "") << c.label;
        EXPECT_EQ(item->picture(), "btn/play.png") << c.label;
    }
}

TEST_F(MenuTest, ACancelledTouchDoesNotFire) {
    EXPECT_TRUE(test->input().touchDown(0, {150, 150}));
    test->input().touchCancel(0, {150, 150});
    EXPECT_EQ(fired, "");
    EXPECT_EQ(item->picture(), "btn/play.png");
}

TEST_F(MenuTest, AHiddenOrDisabledMenuOrItemTakesNothing) {
    // Passing true puts the obstacle in place and false lifts it, hence the negated values. Each
    // obstacle is lifted again before the next one is tried, so it is tested alone.
    const std::pair<const char*, std::function<void(bool)>> switches[] = {
        {"menu hidden", [this](bool on) { menu->setVisible(!on); }},
        {"menu disabled", [this](bool on) { menu->setEnabled(!on); }},
        {"ancestor hidden", [this](bool on) { holder->setVisible(!on); }},
        {"item hidden", [this](bool on) { item->setVisible(!on); }},
        {"item disabled", [this](bool on) { item->setEnabled(!on); }},
    };
    for (const auto& [label, set] : switches) {
        set(true);
        EXPECT_FALSE(tap({150, 150}, {150, 150})) << label;
        set(false);
        EXPECT_TRUE(tap({150, 150}, {150, 150})) << label;
    }
    // One name for each of the five switches, from the tap after it was lifted; a tap that fired
    // while blocked would add another.
    EXPECT_EQ(fired, "play;play;play;play;play;");
}

// At scale 2 the item's centre moves from (150, 150) to (300, 300) and its box covers x 220–380, y
// 260–340, so the old spot now misses.
TEST_F(MenuTest, FollowsTheMenuThroughItsParentsTransforms) {
    holder->setScale(2);
    EXPECT_FALSE(tap({150, 150}, {150, 150}));
    EXPECT_TRUE(tap({300, 300}, {300, 300}));
    EXPECT_EQ(fired, "play;");
}

// Removing the menu destroys the item whose callback is still running, and the touch in progress
// has to end without either of them. The checks afterwards look at the holder and the input alone.
TEST_F(MenuTest, AnItemMayRemoveItsMenuFromItsCallback) {
    item->setCallback([this](MenuItem&) { menu->removeFromParent(); });
    EXPECT_TRUE(tap({150, 150}, {150, 150}));
    EXPECT_TRUE(holder->children().empty());
    EXPECT_EQ(test->input().listenerCount(), 0u);
}

TEST_F(MenuTest, AMenuListensOnlyWhileInTheRunningTree) {
    EXPECT_EQ(test->input().listenerCount(), 1u);
    // The caller owns the menu while it is detached, so it survives to be added again; the holder
    // is running, so adding it back makes it listen at once.
    std::unique_ptr<engine::Node> detached = menu->detachFromParent();
    EXPECT_EQ(test->input().listenerCount(), 0u);
    holder->addChild(std::move(detached));
    EXPECT_EQ(test->input().listenerCount(), 1u);
    EXPECT_TRUE(tap({150, 150}, {150, 150}));
}

TEST_F(MenuTest, ACloneKeepsTheItemsPicturesAndState) {
    // Items start enabled, so a copy that ignored this state would be caught.
    item->setEnabled(false);
    auto copy = menu->clone();
    auto* copied = dynamic_cast<MenuItem*>(copy->findChild("play"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->normalPicture(), "btn/play.png");
    EXPECT_EQ(copied->pressedPicture(), "btn/playDown.png");
    EXPECT_EQ(copied->contentSize(), item->contentSize());
    EXPECT_FALSE(copied->enabled());
    EXPECT_NE(dynamic_cast<Menu*>(copy.get()), nullptr);
}

}  // namespace
