// A scene that has been left while its fade runs on: it starts no entrance of its own, plays
// no sound and sends the host nothing more, whatever was still under way in it.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/gown-design/GownFixture.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

struct Activity {
    const char* tile;
    const char* sceneClass;
    // The gown design's column comes from its layout.
    const char* home;
};

void PrintTo(const Activity& activity, std::ostream* out) {
    *out << activity.sceneClass;
}

const Activity kActivities[] = {
    {"dressDesigning", "GamePlaySceneGrownDesign", "home"},
    {"brideDressUp", "GamePlaySceneDressUp", "homeButton"},
    {"makeUp", "GamePlaySceneMakeUp", "homeButton"},
    {"cakeDecoration", "GamePlaySceneCake", "homeButton"},
    {"groomDressup", "GamePlaySceneDressUp1", "homeButton"},
    {"royalWedding", "GamePlaySceneWedding", "homeButton"},
};

constexpr std::string_view kClick = "sounds/selection.mp3";

class LeftMidEntrance : public GameTest, public ::testing::WithParamInterface<Activity> {};

// Home 0.2 s into the activity's 0.5 s entrance fade.
TEST_P(LeftMidEntrance, StartsNoEntranceAndLetsTheClickPlay) {
    const Activity& activity = GetParam();
    device.host().send("returnFromUnity", {{"bundleid", "10"}});
    toHub();
    device.tap(activity.tile);
    ASSERT_EQ(device.sceneClass(), activity.sceneClass);
    device.advance(0.2);
    engine::Node* left = device.layer();
    const std::size_t sounds = audioMark();
    const std::size_t journal = journalMark();
    device.tap(activity.home);
    ASSERT_EQ(device.sceneClass(), "GamePlaySceneSelection");
    EXPECT_EQ(left->runningActions(), 0u) << "no entrance sequence on the scene being left";
    EXPECT_TRUE(entriesSince(journal, "entrance finished", activity.sceneClass).empty());

    reach("GamePlaySceneSelection");
    const double hubEntrance = timeOf("entrance finished", "GamePlaySceneSelection", journal);
    // Home stops what plays, then clicks; nothing stops its click before the hub is on stage.
    bool clicked = false;
    for (const engine::AudioEvent& event : audioSince(sounds)) {
        using Kind = engine::AudioEvent::Kind;
        clicked = clicked || (event.kind == Kind::EffectStarted && event.file == kClick);
        if (clicked && event.kind == Kind::EffectsStopped && event.time < hubEntrance) {
            EXPECT_EQ(std::count(event.cut.begin(), event.cut.end(), kClick), 0)
                << "the click was cut at " << event.time;
        }
    }
    EXPECT_TRUE(clicked);
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, LeftMidEntrance, ::testing::ValuesIn(kActivities));

// What the scene being left plays and sends from the frame after the tap that leaves it
// until the hub is on stage: the hub itself has built, entered and spoken within that tap.
template <class Base>
class Leaving : public Base {
  protected:
    struct Heard {
        std::vector<std::string> effects;
        std::vector<std::string> messages;
    };
    Heard leaveThrough(const char* home) {
        this->device.tap(home);
        EXPECT_EQ(this->device.sceneClass(), "GamePlaySceneSelection");
        const std::size_t sounds = this->audioMark();
        const std::size_t sent = this->sentMark();
        this->reach("GamePlaySceneSelection");
        return {this->effectsSince(sounds), this->sentSince(sent)};
    }
};

class GroomLeft : public Leaving<GameTest> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        toHub();
        toActivity("groomDressup", "GamePlaySceneDressUp1");
        device.advance(1.6);  // the category buttons come alive
        device.tap("btn1");
        device.tap("shirtThumb2");  // the shirt flies for 0.5 s and offers the camera
    }
};

TEST_F(GroomLeft, HomeDuringAFlightPlaysNoLandingOverTheHub) {
    device.advance(0.2);
    EXPECT_EQ(leaveThrough("homeButton").effects, std::vector<std::string>{});
}

TEST_F(GroomLeft, APhotoCompletingAfterHomeSendsNothing) {
    device.advance(1);
    device.tap("cameraButton");
    ASSERT_EQ(device.engine().capture().pending(), 1u);
    const Heard heard = leaveThrough("homeButton");
    EXPECT_EQ(device.engine().capture().pending(), 0u) << "the capture has completed";
    EXPECT_EQ(heard.messages, std::vector<std::string>{});
    EXPECT_EQ(heard.effects, std::vector<std::string>{});
}

using GownLeft = Leaving<GownDesignTest>;

TEST_F(GownLeft, HomeDuringAReactionPlaysNoneOfItOverTheHub) {
    choose(1, 2);
    device.advance(2.5);  // landed at 0.7 s; the reaction's sounds come at 2.7 s
    EXPECT_EQ(leaveThrough("home").effects, std::vector<std::string>{});
}

}  // namespace
}  // namespace gametest
