// A scene that has been left while its fade runs on: it starts no entrance of its own, plays
// no sound and sends the host nothing more, whatever was still under way in it.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/scene/Node.hpp"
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

}  // namespace
}  // namespace gametest
