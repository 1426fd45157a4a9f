// What each action does to its node half-way and at the end, and copies of actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/action/ActionStage.hpp"
#include "engine/action/Actions.hpp"
#include "engine/core/Faults.hpp"
#include "engine/scene/Sprite.hpp"

namespace engine::testing {
namespace {

// Every case starts from a node at (10, 20), scale 1, rotation 30, opacity 255, white.
struct TweenCase {
    const char* name;
    std::function<ActionPtr()> make;  // lasting 1 s
    // Reduces the node to the one number the case is about, so a single test body serves position,
    // scale, opacity, colour and rotation.
    std::function<double(const Node&)> read;
    double atHalf;
    double atEnd;
};

class Tweens : public ActionStage, public ::testing::WithParamInterface<TweenCase> {};

// The tweens here are linear, so the half-way value is the mean of start and end. From rotation
// 30, rotateTo 90 passes 60, while rotateBy 90 passes 75 and ends at 120.
TEST_P(Tweens, InterpolateFromTheirStartValue) {
    const TweenCase& c = GetParam();
    Node& node = addNode({10, 20});
    // Set before the action runs, since the rotation cases take this as their start value.
    node.setRotation(30);
    node.run(c.make());
    stepFrames(30);
    EXPECT_NEAR(c.read(node), c.atHalf, 1e-9);
    stepFrames(30);
    EXPECT_NEAR(c.read(node), c.atEnd, 1e-9);
    EXPECT_EQ(node.runningActions(), 0u);
}

double x(const Node& n) {
    return n.position().x;
}
double y(const Node& n) {
    return n.position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Tweens,
    ::testing::Values(TweenCase{"moveTo",
                                [] {
                                    // The target y equals the start y, so only x changes, from 10
                                    // to 110.
                                    return act::moveTo(1, {110, 20});
                                },
                                x, 60, 110},
                      TweenCase{"moveByX",
                                [] {
                                    return act::moveBy(1, {100, -20});
                                },
                                x, 60, 110},
                      TweenCase{"moveByY",
                                [] {
                                    // The same move as the case before, read on the other axis: y
                                    // goes from 20 through 10 to 0.
                                    return act::moveBy(1, {100, -20});
                                },
                                y, 10, 0},
                      TweenCase{"scaleTo", [] { return act::scaleTo(1, 3); },
                                [](const Node& n) { return n.scaleY(); }, 2, 3},
                      TweenCase{"scaleToX", [] { return act::scaleTo(1, 2, 0); },
                                [](const Node& n) { return n.scaleX(); }, 1.5, 2},
                      TweenCase{"scaleToY", [] { return act::scaleTo(1, 2, 0); },
                                [](const Node& n) { return n.scaleY(); }, 0.5, 0},
                      // 127.5 rounds to 128.
                      TweenCase{"fadeTo", [] { return act::fadeTo(1, 0); },
                                [](const Node& n) { return double(n.opacity()); }, 128, 0},
                      TweenCase{"tintTo",
                                [] {
                                    // Half-way red is 127.5, rounded to 128, and blue is (255 +
                                    // 55) / 2 = 155; at the end they are 0 and 55. Green stays at
                                    // 255 and is left out of the sum.
                                    return act::tintTo(1, {0, 255, 55});
                                },
                                [](const Node& n) { return double(n.color().r + n.color().b); },
                                128 + 155, 55},
                      TweenCase{"rotateTo", [] { return act::rotateTo(1, 90); },
                                [](const Node& n) { return n.rotation(); }, 60, 90},
                      TweenCase{"rotateBy", [] { return act::rotateBy(1, 90); },
                                [](const Node& n) { return n.rotation(); }, 75, 120}),
    [](const ::testing::TestParamInfo<TweenCase>& p) { return std::string(p.param.name); });

using InstantActions = ActionStage;

// hide takes no time, so it acts on the first frame and the wait begins on that frame too. The
// wait of 0.1 s is six frames, and show must act on the frame that ends it, not one later.
TEST_F(InstantActions, ShowAndHideAtTheirMoment) {
    Node& node = addNode();
    node.run(act::sequence(act::hide(), act::wait(0.1), act::show()));
    stepFrames(1);
    EXPECT_FALSE(node.visible());
    stepFrames(4);
    EXPECT_FALSE(node.visible());
    stepFrames(1);
    EXPECT_TRUE(node.visible());
}

class FrameAnimation : public ActionStage {
  protected:
    Sprite& addSprite() { return *root->addChild(Sprite::create(engine, "frames/walk1.png")); }
    // The picture shown after each of `count` frames.
    std::vector<std::string> play(Sprite& target, std::vector<std::string> pictures, int count) {
        // Every picture gets 0.1 s, which is six frames.
        target.run(act::frames(std::move(pictures), 0.1));
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            // Steps before it reads, so shown[i] is the picture after frame i + 1.
            stepFrames(1);
            shown.push_back(target.picture());
        }
        return shown;
    }
};

TEST_F(FrameAnimation, ShowsEachPictureForItsShareAndEndsOnTheLast) {
    Sprite& sprite = addSprite();
    // The sprite is created with walk1, the first picture of the animation. Starting from another
    // one proves that the action itself sets walk1 on frame 1.
    sprite.setPicture("frames/walk3.png");
    // Twenty frames run two past the end, to see that the last picture stays once the action is
    // gone.
    const auto shown =
        play(sprite, {"frames/walk1.png", "frames/walk2.png", "frames/walk3.png"}, 20);
    // Picture i for time in [0.1 i, 0.1 (i+1)): frames 1–5, 6–11, 12–17, then the end at 18.
    for (int frame = 1; frame <= 20; ++frame) {
        const char* expected = frame < 6    ? "frames/walk1.png"
                               : frame < 12 ? "frames/walk2.png"
                                            : "frames/walk3.png";
        EXPECT_EQ(shown[frame - 1], expected) << "frame " << frame;
    }
    EXPECT_EQ(sprite.runningActions(), 0u);
}

TEST_F(FrameAnimation, SkipsAMissingPictureAndReportsIt) {
    Sprite& sprite = addSprite();
    const auto shown =
        play(sprite, {"frames/walk2.png", "frames/nowhere.png", "frames/walk3.png"}, 18);
    // Index 8 is frame 9, at 0.15 s, inside the missing picture's share of frames 6 to 11.
    EXPECT_EQ(shown[8], "frames/walk2.png") << "the missing picture's share keeps the last one";
    EXPECT_EQ(shown[17], "frames/walk3.png");
    // The missing picture's share covers six frames, yet it is reported once, not once a frame.
    ASSERT_EQ(engine.faults().all().size(), 1u);
    EXPECT_EQ(engine.faults().all()[0].what, "frames/nowhere.png");
}

// The action cannot show anything here, but it still takes its full time of two pictures, 0.2 s or
// 12 frames, so a sequence around it would keep its timing.
TEST_F(FrameAnimation, LeavesANodeThatIsNoSpriteAlone) {
    Node& node = addNode();
    node.run(act::frames({"frames/walk1.png", "frames/nowhere.png"}, 0.1));
    stepFrames(11);
    EXPECT_EQ(node.runningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node.runningActions(), 0u);
    EXPECT_TRUE(engine.faults().all().empty()) << "no picture was even looked up";
}

// A clone taken from a running action is fresh: on another node it replays the original
// from its beginning.
struct CloneCase {
    const char* name;
    // The callback may keep a reference to calls, so the counter must outlive the action and its
    // clones.
    std::function<ActionPtr(int& calls)> make;  // each lasts longer than 7 frames
};

class Clones : public ActionStage, public ::testing::WithParamInterface<CloneCase> {
  protected:
    struct State {
        double x, y, scale;
        bool visible;
    };
    // Steps the whole stage, so actions on other nodes advance during the recording as well.
    std::vector<State> record(const Node& node, int count) {
        std::vector<State> states;
        for (int i = 0; i < count; ++i) {
            stepFrames(1);
            states.push_back({node.position().x, node.position().y, node.scaleX(), node.visible()});
        }
        return states;
    }
};

// The original's 90 frames are recorded in two parts, 7 and 83, with the clone taken between them.
// Both nodes start at the same place, because moveBy and moveTo depend on where they begin.
TEST_P(Clones, ReplayTheirOriginalFromTheStart) {
    int calls = 0;
    Node& a = addNode({10, 10});
    Node& b = addNode({10, 10});
    Action* original = a.run(GetParam().make(calls));
    std::vector<State> first = record(a, 7);
    // Taken in the middle of the action and held unstarted while the original plays on, so
    // progress carried over or state shared between the two would show in the second recording.
    ActionPtr copy = original->clone();
    const std::vector<State> rest = record(a, 83);
    first.insert(first.end(), rest.begin(), rest.end());
    // Saved before the copy runs, because both count into the same variable.
    const int originalCalls = calls;
    b.run(std::move(copy));
    const std::vector<State> second = record(b, 90);
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_NEAR(second[i].x, first[i].x, 1e-9) << "frame " << i + 1;
        ASSERT_NEAR(second[i].y, first[i].y, 1e-9) << "frame " << i + 1;
        ASSERT_NEAR(second[i].scale, first[i].scale, 1e-9) << "frame " << i + 1;
        ASSERT_EQ(second[i].visible, first[i].visible) << "frame " << i + 1;
    }
    // The sequence case calls once per run, so the count goes from 1 to 2; the other cases stay at
    // 0. A new case has to finish its calls within 90 frames, since the original keeps running
    // while the copy is recorded.
    EXPECT_EQ(calls, 2 * originalCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Clones,
    ::testing::Values(
        CloneCase{"sequence",
                  [](int& calls) {
                      // The first move lasts 12 frames, so at frame 7 the clone is taken with hide
                      // and the callback still ahead.
                      return act::sequence(act::moveBy(0.2, {5, 0}), act::hide(),
                                           act::call([&calls] { ++calls; }),
                                           act::moveTo(0.3, {0, 40}));
                  }},
        CloneCase{"spawn",
                  [](int&) {
                      return act::spawn(act::scaleTo(0.5, 3), act::moveBy(1, {9, 9}));
                  }},
        CloneCase{"repeat",
                  [](int&) {
                      // Four rounds of 12 frames end at frame 48, so the recording also covers the
                      // rest after the last round.
                      return act::repeat(act::moveBy(0.2, {3, 0}), 4);
                  }},
        CloneCase{"forever",
                  [](int&) {
                      // A cycle is 0.3 s, 18 frames, so 90 frames hold five cycles. Each one
                      // leaves the node 1 further in x and 3 in y, which makes a wrong cycle count
                      // visible.
                      return act::forever(act::sequence(act::moveBy(0.2, {0, 3}), act::hide(),
                                                        act::moveBy(0.1, {1, 0}), act::show()));
                  }},
        CloneCase{"eased",
                  [](int&) { return act::bounceInOut(act::cubicInOut(act::scaleTo(1.2, 0.5))); }},
        CloneCase{"easedMoves",
                  [](int&) {
                      return act::sequence(act::cubicIn(act::moveBy(0.3, {9, 0})),
                                           act::exponentialInOut(act::moveTo(0.4, {0, 20})));
                  }}),
    [](const ::testing::TestParamInfo<CloneCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::testing
