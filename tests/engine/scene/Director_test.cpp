// The director: the first scene, the fade between scenes and when old scenes are released.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Journal.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/support/LoggingNode.hpp"
#include "engine/support/TestEngine.hpp"

namespace {

using engine::Scene;
using enginetest::LoggingNode;

// Drives the director through scene changes and reads their effects from the order of the log
// entries. log comes before test so that scenes the engine still owns at the end write their last
// entries to a live vector.
class DirectorTest : public ::testing::Test {
  protected:
    // A scene whose single child logs under the scene's name.
    std::unique_ptr<Scene> scene(const std::string& name) {
        auto made = Scene::create(test.engine(), {.sceneClass = name});
        made->addChild(std::make_unique<LoggingNode>(test.engine(), name, log));
        return made;
    }
    engine::Director& director() { return test->director(); }
    // Hands over the entries and leaves log empty, so the next expectation sees only what happened
    // since this call.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    enginetest::TestEngine test;
};

TEST_F(DirectorTest, TheFirstSceneIsEnteredAndFinishedAtOnce) {
    director().runFirst(scene("A"));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A enter", "A finished"}));
    EXPECT_EQ(director().runningScene()->sceneClass(), "A");
    EXPECT_FALSE(director().inTransition());
    // With no fade under way the progress reads 1, as for a completed fade, not 0.
    EXPECT_EQ(director().fadeProgress(), 1);
    EXPECT_TRUE(director().runningScene()->running());
}

TEST_F(DirectorTest, AFadeEntersTheNewSceneAtItsStartAndReleasesTheOldAtItsEnd) {
    director().runFirst(scene("A"));
    test.frames(3);
    takeLog();

    director().replaceWithFade(scene("B"), 0.5);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"B enter"}));
    EXPECT_EQ(director().runningScene()->sceneClass(), "B");
    EXPECT_EQ(director().outgoingScene()->sceneClass(), "A");
    EXPECT_TRUE(director().inTransition());

    test.frames(15);
    // 15 frames are 0.25 s of a 0.5 s fade, so half way; the tolerance absorbs the rounding from
    // adding up 1/60.
    EXPECT_NEAR(director().fadeProgress(), 0.5, 1e-9);
    test.frames(14);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_TRUE(director().outgoingScene()->running());

    test.frames(1);  // the 30th frame of 1/60 s
    // The old scene exits before the new one is told its entrance is finished, and is destroyed
    // last, all within one frame.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "B finished", "A destroyed"}));
    EXPECT_EQ(director().outgoingScene(), nullptr);
    EXPECT_FALSE(director().inTransition());
}

TEST_F(DirectorTest, TheJournalTellsTheStoryOfAChange) {
    director().runFirst(scene("A"));
    director().replaceWithFade(scene("B"));
    test.frames(30);
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& entry : test->journal().entries()) {
        seen.emplace_back(entry.event, entry.scene);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"scene built", "A"},   {"scene entered", "A"}, {"entrance finished", "A"},
        {"scene built", "B"},   {"scene entered", "B"}, {"entrance finished", "B"},
        {"scene released", "B"}};
    EXPECT_EQ(seen, expected);
    // The release is filed under B, the scene running by then; the scene that was released is
    // named in the class field.
    EXPECT_EQ(*test->journal().entries().back().field("class"), "A");
}

// The scene cut off mid-entrance leaves without ever being told its entrance has finished.
TEST_F(DirectorTest, AChangeDuringAFadeCutsItAndTheSceneFadingInNeverFinishesItsEntrance) {
    director().runFirst(scene("A"));
    director().replaceWithFade(scene("B"));
    test.frames(10);
    takeLog();

    director().replaceWithFade(scene("C"));
    // The cut takes effect inside the call: A, still fading out, exits at once and B takes its
    // place as the outgoing scene. A is destroyed only in the next frame.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "C enter"}));
    EXPECT_EQ(director().outgoingScene()->sceneClass(), "B");
    test.frames(1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A destroyed"}));
    // With the frame above this makes the full 30 of C's own fade; the 10 frames B had do not
    // count towards it.
    test.frames(29);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"B exit", "C finished", "B destroyed"}));
}

// A NaN fade once lasted for ever: no elapsed time reaches NaN.
TEST_F(DirectorTest, ANegativeOrUndefinedFadeIsAMisuseAndTheSceneChangesOnTheNextFrame) {
    director().runFirst(scene("A"));
    const std::pair<const char*, double> changes[] = {{"B", -1.0}, {"C", std::nan("")}};
    std::string old = "A";
    for (const auto& [next, seconds] : changes) {
        director().replaceWithFade(scene(next), seconds);
        // Drops the new scene's enter entry, so the check below covers just the single frame after
        // the call.
        takeLog();
        test.frames(1);
        EXPECT_EQ(takeLog(),
                  (std::vector<std::string>{old + " exit", std::string(next) + " finished",
                                            old + " destroyed"}))
            << seconds << " s";
        old = next;
    }
    std::size_t misuse = 0;
    for (const auto& entry : test->journal().entries()) {
        misuse += entry.event == "misuse" ? 1 : 0;
    }
    // One misuse for each bad duration: the change still goes through, and the journal keeps the
    // record.
    EXPECT_EQ(misuse, 2u);
}

TEST_F(DirectorTest, SeveralChangesInOneGoReleaseEveryOldSceneAtTheReleaseStep) {
    director().runFirst(scene("A"));
    director().replaceWithFade(scene("B"));
    director().replaceWithFade(scene("C"));
    director().replaceWithFade(scene("D"));
    EXPECT_EQ(director().runningScene()->sceneClass(), "D");
    takeLog();
    test.frames(1);
    // A was retired by the change to C and B by the change to D. Both wait for the same release
    // step and go in that order.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A destroyed", "B destroyed"}));
    test.frames(29);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"C exit", "D finished", "C destroyed"}));
}

// A touch handler that leaves the scene, as a button does: the old scene and the handler's
// node stay alive until the release step.
TEST_F(DirectorTest, AChangeFromATouchHandlerOfTheOldSceneIsSafe) {
    director().runFirst(scene("A"));
    engine::Node* button = director().runningScene()->children().front().get();
    bool handled = false;
    engine::TouchHandlers handlers;
    handlers.down = [&](const engine::Touch&) {
        // Removes the listener whose handler is running. The handler uses its captures after this,
        // so they must stay alive until it returns.
        test->input().removeAll();
        director().replaceWithFade(scene("B"));
        // The button belongs to A, which keeps running as the outgoing scene until the fade ends.
        handled = button->running();
        return true;
    };
    test->input().addTouchListener(*button, std::move(handlers));
    EXPECT_TRUE(test->input().touchDown(0, {10, 10}));
    test->input().touchUp(0, {10, 10});
    EXPECT_TRUE(handled);
    test.frames(30);
    EXPECT_EQ(director().runningScene()->sceneClass(), "B");
    EXPECT_EQ(test->input().listenerCount(), 0u);
}

TEST_F(DirectorTest, AFirstSceneEnteredDuringAFadeEndsThatFade) {
    director().runFirst(scene("A"));
    director().replaceWithFade(scene("B"));
    takeLog();
    director().runFirst(scene("C"));
    // A change by fade keeps the scene fading in as the outgoing one; runFirst makes both A and B
    // exit, then enters C and finishes its entrance with no frame in between.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A exit", "B exit", "C enter", "C finished"}));
    test.frames(1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A destroyed", "B destroyed"}));
}

}  // namespace
