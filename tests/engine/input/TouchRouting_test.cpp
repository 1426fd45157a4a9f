// Touch routing: who hears a touch, in which order, and what claiming and swallowing do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Node;
using engine::Touch;
using engine::Vec2;

// Every test starts with a running scene and the same engine. The handlers made by listen write
// into log and lastTouch through `this`, so a test reads the routing order back as a list of
// strings.
class TouchRouting : public ::testing::Test {
  protected:
    // The raw pointer is taken before the move, because runFirst takes over the scene. From then
    // on whatever is added below `scene` is in the running tree and can hear touches.
    void SetUp() override {
        auto made = engine::Scene::create(test.engine(), {"Stage", false});
        made->setName("scene");
        scene = made.get();
        test->director().runFirst(std::move(made));
    }

    // The parent owns the new node; the returned pointer is good only while the node stays in the
    // tree. Siblings with the same z are drawn in the order they were added.
    Node* add(Node& parent, const std::string& name, int z = 0) {
        auto node = std::make_unique<Node>(test.engine());
        node->setName(name);
        return parent.addChild(std::move(node), z);
    }

    // A listener that logs "<name> down|move|up|cancel" and claims as told.
    engine::ListenerId listen(Node& node, bool claims, bool swallows = true) {
        // The name is copied into each handler, so logging does not depend on the node still being
        // there or keeping its name.
        const std::string name = node.name();
        engine::TouchHandlers handlers;
        handlers.down = [this, name, claims](const Touch& touch) {
            log.push_back(name + " down");
            lastTouch = touch;
            return claims;
        };
        // Only down and move store the touch. After an up or a cancel, lastTouch still holds what
        // the last down or move brought.
        handlers.move = [this, name](const Touch& touch) {
            log.push_back(name + " move");
            lastTouch = touch;
        };
        handlers.up = [this, name](const Touch&) { log.push_back(name + " up"); };
        handlers.cancel = [this, name](const Touch&) { log.push_back(name + " cancel"); };
        // Swallowing counts only together with a claim: a listener that returns false from down
        // lets the touch go on, even with the default of true here.
        handlers.swallow = swallows;
        return input().addTouchListener(node, std::move(handlers));
    }

    engine::Input& input() { return test->input(); }
    void tap(Vec2 at = {1, 1}) {
        input().touchDown(0, at);
        input().touchUp(0, at);
    }

    enginetest::TestEngine test;
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
    Touch lastTouch;
};

// Touch order is drawing order reversed. Children with a negative z are drawn before their parent,
// the others after it, so this tree is drawn back, backChild, scene, underMiddle, middle, front.
TEST_F(TouchRouting, ListenersHearTheTouchFrontToBackInDrawingOrder) {
    Node* back = add(*scene, "back", -1);
    add(*back, "backChild");
    Node* middle = add(*scene, "middle");
    add(*middle, "underMiddle", -1);
    add(*scene, "front", 1);
    // Registered in an order unrelated to drawing, so only the drawing order can explain it.
    for (const char* name : {"middle", "scene", "front", "backChild", "underMiddle", "back"}) {
        // findDescendant searches below the scene, so the scene itself has to be picked by hand.
        Node* node = std::string(name) == "scene" ? scene : scene->findDescendant(name);
        listen(*node, false);
    }

    // Nobody claims, so the touch passes all six listeners and touchDown returns false.
    EXPECT_FALSE(input().touchDown(0, {1, 1}));
    EXPECT_EQ(log, (std::vector<std::string>{"front down", "middle down", "underMiddle down",
                                             "scene down", "backChild down", "back down"}));
}

// The z values argue for the opposite order, 10 in the old scene against -10 in the new one. They
// rank nodes only inside their own scene, so the incoming scene still hears first.
TEST_F(TouchRouting, TheSceneBeingFadedInIsInFrontOfTheOneFadingOut) {
    Node* old = add(*scene, "old", 10);
    listen(*old, false);
    auto next = engine::Scene::create(test.engine(), {"Next", false});
    listen(*add(*next, "new", -10), false);
    test->director().replaceWithFade(std::move(next));

    input().touchDown(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"new down", "old down"}));
}

// Both nodes have z 0, so the one added later is in front. Its claim keeps "back" from hearing
// even the down.
TEST_F(TouchRouting, ASwallowingClaimerGetsTheWholeTouchAndHidesItFromTheRest) {
    listen(*add(*scene, "back"), true);
    listen(*add(*scene, "front"), true);

    EXPECT_TRUE(input().touchDown(0, {5, 5}));
    input().touchMove(0, {6, 7});
    input().touchUp(0, {6, 7});
    EXPECT_EQ(log, (std::vector<std::string>{"front down", "front move", "front up"}));
    EXPECT_EQ(lastTouch.location, (Vec2{6, 7}));
    // The start stays where the finger went down, at 5,5, while the location follows the move to
    // 6,7.
    EXPECT_EQ(lastTouch.start, (Vec2{5, 5}));
}

// The front listener claims without swallowing, so the next ones are asked too. "middle" hears the
// down but declines, and therefore gets no cancel; the two claimers get theirs in front-to-back
// order.
TEST_F(TouchRouting, ANonSwallowingClaimerLetsTheTouchGoOnToOthersThatMayClaimToo) {
    listen(*add(*scene, "back"), true);
    listen(*add(*scene, "middle"), false);
    listen(*add(*scene, "front"), true, false);

    EXPECT_TRUE(input().touchDown(0, {1, 1}));
    input().touchCancel(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"front down", "middle down", "back down",
                                             "front cancel", "back cancel"}));
}

TEST_F(TouchRouting, AnUnclaimedTouchDownSendsNothingMore) {
    listen(*add(*scene, "node"), false);
    EXPECT_FALSE(input().touchDown(0, {1, 1}));
    input().touchMove(0, {2, 2});
    input().touchUp(0, {2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"node down"}));
}

// Three ways to be outside the running tree: never added to a parent, below a scene that was not
// run, and removed again. Each listener would claim, so a false result means that none was asked.
TEST_F(TouchRouting, OnlyNodesInTheRunningTreeHearTouches) {
    Node detached(test.engine());
    detached.setName("detached");
    listen(detached, true);
    auto unshown = engine::Scene::create(test.engine(), {"Unshown", false});
    listen(*add(*unshown, "unshown"), true);
    Node* leaving = add(*scene, "leaving");
    listen(*leaving, true);
    leaving->removeFromParent();

    EXPECT_FALSE(input().touchDown(0, {1, 1}));
    EXPECT_TRUE(log.empty());
}

// The up for id 2 has no claimer and is dropped. The first up for id 1 ends that touch, so the
// second one reaches nobody.
TEST_F(TouchRouting, TouchesWithOtherIdsGoToTheirOwnClaimers) {
    listen(*add(*scene, "node"), true);
    input().touchDown(1, {1, 1});
    input().touchUp(2, {1, 1});
    input().touchUp(1, {1, 1});
    input().touchUp(1, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"node down", "node up"}));
}

TEST_F(TouchRouting, RemovingEveryListenerInsideAHandlerIsSafe) {
    listen(*add(*scene, "back"), true);
    Node* front = add(*scene, "front");
    engine::TouchHandlers handlers;
    handlers.down = [this](const Touch&) {
        log.emplace_back("front down");
        input().removeAll();
        return true;
    };
    // Without swallowing, the touch would go on to "back". Its silence therefore comes from the
    // removal, which already counts for the touch being delivered, and the claim returned by the
    // removed listener brings no up.
    handlers.swallow = false;
    input().addTouchListener(*front, std::move(handlers));

    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front down"}));
    EXPECT_EQ(input().listenerCount(), 0u);
    log.clear();
    tap();
    EXPECT_TRUE(log.empty());
}

// The nodes added inside the handler lie in front of "back", yet they do not hear the touch that
// was already under way. "doomed" declines, so "back" is still asked and claims.
TEST_F(TouchRouting, AHandlerMayDestroyItsOwnNodeAndAddListeners) {
    Node* doomed = add(*scene, "doomed", 1);
    listen(*add(*scene, "back"), true);
    engine::TouchHandlers handlers;
    handlers.down = [this, doomed](const Touch&) {
        for (int i = 0; i < 64; ++i) {  // enough to move the listener table
            listen(*add(*scene, "late" + std::to_string(i)), false);
        }
        doomed->removeFromParent();
        log.emplace_back("doomed down");
        return false;
    };
    input().addTouchListener(*doomed, std::move(handlers));

    EXPECT_TRUE(input().touchDown(0, {1, 1}));
    input().touchUp(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"doomed down", "back down", "back up"}));
    // The 64 late listeners and the one on "back"; the listener on "doomed" went with its node.
    EXPECT_EQ(input().listenerCount(), 65u);
}

TEST_F(TouchRouting, RemovingAListenerStopsItsTouchMidway) {
    const auto id = listen(*add(*scene, "node"), true);
    input().touchDown(0, {1, 1});
    input().remove(id);
    input().touchUp(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"node down"}));
}

// One node is shown and one is in no tree, and both get the same two listeners. Acceleration
// reaches both once the accelerometer is on, the back key only the shown one.
TEST(OtherInput, AccelerationNeedsTheAccelerometerAndTheBackKeyARunningNode) {
    enginetest::TestEngine test;
    auto made = engine::Scene::create(test.engine(), {"Stage", false});
    engine::Node* shown = made.get();
    test->director().runFirst(std::move(made));
    engine::Node hidden(test.engine());

    std::vector<double> tilts;
    int backs = 0;
    for (engine::Node* node : {shown, &hidden}) {
        test->input().addAccelerationListener(
            *node, [&](const engine::Acceleration& value) { tilts.push_back(value.x); });
        test->input().addBackKeyListener(*node, [&] { ++backs; });
    }

    test->input().accelerate({0.5, 0, 0, 0});
    EXPECT_TRUE(tilts.empty());
    test->input().setAccelerometerEnabled(true);
    test->input().accelerate({0.25, 0, 0, 0});
    // The 0.5 sent while the accelerometer was off is dropped, not kept for later; 0.25 appears
    // once for each node.
    EXPECT_EQ(tilts, (std::vector<double>{0.25, 0.25}));
    test->input().backKey();
    EXPECT_EQ(backs, 1);

    test->input().removeAllFor(*shown);
    test->input().backKey();
    EXPECT_EQ(backs, 1);
    // removeAllFor took both listeners of the shown node, so the two of the hidden node remain.
    EXPECT_EQ(test->input().listenerCount(), 2u);
}

// Listeners are tied to the life of their node: destroying it removes them without a call to
// remove. Empty handlers are enough to be counted.
TEST(OtherInput, ADestroyedNodeTakesItsListenersAlong) {
    enginetest::TestEngine test;
    auto node = std::make_unique<engine::Node>(test.engine());
    test->input().addTouchListener(*node, {});
    test->input().addContactListener(*node, {});
    EXPECT_EQ(test->input().listenerCount(), 2u);
    node.reset();
    EXPECT_EQ(test->input().listenerCount(), 0u);
}

}  // namespace
