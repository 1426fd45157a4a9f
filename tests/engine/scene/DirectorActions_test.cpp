// Scene changes meeting the actions and timers of the scenes involved.
#include <gtest/gtest.h>

#include "core/EngineInternals.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/LoggingNode.hpp"
#include "engine/support/TestEngine.hpp"
#include "engine/time/Scheduler.hpp"

namespace {

using engine::Scene;
namespace act = engine::act;

// SetUp puts scene A on stage, so a test begins with its nodes already running. log is declared
// before test and so outlives it: nodes the engine still holds at the end can write their last
// entries.
class DirectorActions : public ::testing::Test {
  protected:
    void SetUp() override { test->director().runFirst(scene("A")); }

    std::unique_ptr<Scene> scene(const std::string& name) {
        auto made = Scene::create(test.engine(), {name, false});
        made->addChild(std::make_unique<enginetest::LoggingNode>(test.engine(), name, log));
        return made;
    }
    // The logging child of the running scene.
    engine::Node& actor() { return *test->director().runningScene()->children().front(); }

    std::vector<std::string> log;
    enginetest::TestEngine test;
};

TEST_F(DirectorActions, TheOldScenesActionsAndTimersDieWithIt) {
    int ticks = 0;
    int calls = 0;
    actor().run(act::forever(act::moveBy(0.1, {1, 0})));
    actor().run(act::sequence(act::wait(1), act::call([&] { ++calls; })));
    test->scheduler().every(actor(), "tick", 0.1, [&](double) { ++ticks; });
    test.frames(6);
    const int ticksBefore = ticks;
    EXPECT_GT(ticksBefore, 0);

    test->director().replaceWithFade(scene("B"));
    test.frames(30);
    ASSERT_EQ(log.back(), "A destroyed");
    // Counted only now because the timer may still tick during the fade. The next 60 frames span
    // ten of its periods and carry the total past the 1 s wait, so a survivor would change ticks
    // or calls.
    const int ticksAtRelease = ticks;
    test.frames(60);
    EXPECT_EQ(ticks, ticksAtRelease);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(actionRunner(test.engine()).activeNodes(), 0u);
}

TEST_F(DirectorActions, AFadeAskedForByACallbackCountsFromTheNextFrame) {
    actor().run(act::call([this] { test->director().replaceWithFade(scene("B")); }));
    test.frames(1);  // the callback runs in this frame
    ASSERT_TRUE(test->director().inTransition());
    // The frame whose callback asked for the fade adds nothing to it: 29 further frames leave it
    // open and the 30th ends it.
    EXPECT_EQ(test->director().fadeProgress(), 0);
    test.frames(29);
    EXPECT_TRUE(test->director().inTransition());
    test.frames(1);
    EXPECT_FALSE(test->director().inTransition());
    EXPECT_EQ(log.back(), "A destroyed");
}

TEST_F(DirectorActions, ACallbackMayRemoveItsOwnNode) {
    engine::Node* doomed =
        actor().addChild(std::make_unique<enginetest::LoggingNode>(test.engine(), "doomed", log));
    // The removal comes at 0.05 s, about the third frame, with the moveBy still queued. The
    // sequence has to stop there, since its target is gone.
    doomed->run(act::sequence(act::wait(0.05), act::call([doomed] { doomed->removeFromParent(); }),
                              act::moveBy(1, {5, 5})));
    test.frames(5);
    EXPECT_EQ(log.back(), "doomed destroyed");
    EXPECT_TRUE(actor().children().empty());
    test.frames(5);
}

TEST_F(DirectorActions, ATimerMayChangeTheSceneAndRemoveItsOwner) {
    test->scheduler().once(actor(), 0.1, [this] {
        test->director().replaceWithFade(scene("B"));
        // Only after the change is A the outgoing scene; its front child is the node that owns the
        // timer now firing.
        test->director().outgoingScene()->children().front()->removeFromParent();
    });
    // The timer needs about 6 frames and the fade 30 more, so 40 cover both.
    test.frames(40);
    EXPECT_EQ(test->director().runningScene()->sceneClass(), "B");
    EXPECT_FALSE(test->director().inTransition());
}

}  // namespace
