// Every change of scene in the game, with its kind of change and the messages sent first.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"
#include "routes/Routes.hpp"

namespace gametest {
namespace {

// Each row of a table of scene changes is run as a test of its own: the game is brought to the
// scene the change starts from, the trigger is fired, and the scene shown, the messages, the click
// and the fade are checked. The marks are taken only after the start is reached, so what was sent
// or played on the way there does not count. A row that leads back to the class it leaves expects
// no change at all, except at the wedding, where a fresh scene is expected. The last test builds
// scenes straight from their ids, without going through the game.
enum class Trigger { Launch, BarFull, Touch };

struct Change {
    const char* from;
    // The hub tile that leads to `from`, for activities.
    const char* tile;
    Trigger trigger;
    const char* touch;                // node path touched
    const char* to;                   // == from: the player stays
    // When the player stays, this must be the whole list of messages; when the scene changes,
    // other messages may lie between these.
    std::vector<std::string> before;  // messages sent by the change, in order
    // Has the host send code 10 before the start. Without it the wedding stays shut and the touch
    // sends callUnityAd10 instead.
    bool unlocked = false;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row, such as
// "Splash --time--> MainMenu". The touch is null in the timed rows, and streaming a null char
// pointer is undefined.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.from << " --" << (change.touch ? change.touch : "time") << "--> " << change.to;
}

constexpr double kFrame = 1.0 / 60;
const char* const kHub = "GamePlaySceneSelection";
const std::string kInter = "loadAdMobInterstitial";

// Must stay below kInter: both are built at start-up in the order they are written, and the rows
// copy kInter. The same touch may have two rows, one unlocked and one not, with different
// outcomes.
const Change kChanges[] = {
    {"Policy", nullptr, Trigger::Launch, nullptr, "Splash", {}},
    {"Splash", nullptr, Trigger::BarFull, nullptr, "MainMenu", {}},
    {"MainMenu", nullptr, Trigger::Touch, "playBtn", kHub, {"showAd", "requestAdMobInterstitial"}},
    {kHub, nullptr, Trigger::Touch, "homeButton", "MainMenu", {}},
    {kHub, nullptr, Trigger::Touch, "dressDesigning", "GamePlaySceneGrownDesign", {kInter}},
    {kHub, nullptr, Trigger::Touch, "brideDressUp", "GamePlaySceneDressUp", {kInter}},
    {kHub, nullptr, Trigger::Touch, "makeUp", "GamePlaySceneMakeUp", {kInter}},
    {kHub, nullptr, Trigger::Touch, "cakeDecoration", "GamePlaySceneCake", {kInter}},
    {kHub, nullptr, Trigger::Touch, "groomDressup", "GamePlaySceneDressUp1", {kInter}},
    {kHub, nullptr, Trigger::Touch, "royalWedding", "GamePlaySceneWedding", {}, true},
    {kHub, nullptr, Trigger::Touch, "royalWedding", kHub, {"callUnityAd10"}},
    {"GamePlaySceneGrownDesign", "dressDesigning", Trigger::Touch, "home", kHub, {}},
    {"GamePlaySceneDressUp", "brideDressUp", Trigger::Touch, "homeButton", kHub, {}},
    {"GamePlaySceneMakeUp", "makeUp", Trigger::Touch, "homeButton", kHub, {}},
    {"GamePlaySceneCake", "cakeDecoration", Trigger::Touch, "homeButton", kHub, {}},
    {"GamePlaySceneDressUp1", "groomDressup", Trigger::Touch, "homeButton", kHub, {}},
    {"GamePlaySceneWedding", "royalWedding", Trigger::Touch, "homeButton", kHub, {}, true},
    {"GamePlaySceneGrownDesign",
     "dressDesigning",
     Trigger::Touch,
     "next",
     "GamePlaySceneDressUp",
     {kInter}},
    {"GamePlaySceneDressUp",
     "brideDressUp",
     Trigger::Touch,
     "nextButton",
     "GamePlaySceneMakeUp",
     {kInter}},
    {"GamePlaySceneMakeUp", "makeUp", Trigger::Touch, "nextButton", "GamePlaySceneCake", {kInter}},
    {"GamePlaySceneCake",
     "cakeDecoration",
     Trigger::Touch,
     "nextButton",
     "GamePlaySceneDressUp1",
     {kInter}},
    {"GamePlaySceneDressUp1",
     "groomDressup",
     Trigger::Touch,
     "nextButton",
     "GamePlaySceneWedding",
     {},
     true},
    {"GamePlaySceneDressUp1",
     "groomDressup",
     Trigger::Touch,
     "nextButton",
     "GamePlaySceneDressUp1",
     {"callUnityAd10"}},
    {"GamePlaySceneWedding",
     "royalWedding",
     Trigger::Touch,
     "nextButton",
     "GamePlaySceneWedding",
     {},
     true},
};

class SceneFlow : public GameTest, public ::testing::WithParamInterface<Change> {
  protected:
    // Walks the usual way through the game and returns as soon as the row's first scene is
    // reached. The cake rows, for example, pass the main menu and the hub, then touch the
    // cakeDecoration tile.
    void reachStart(const Change& change) {
        device.host().answerOff("callUnityAd10");
        if (change.unlocked) {
            // Has to come before the walk, because the rows that start at the wedding get there
            // through its hub tile, which is shut without it.
            device.host().send("returnFromUnity", {{"bundleid", "10"}});
        }
        if (change.trigger == Trigger::Launch) {
            return;
        }
        reach(change.from == std::string("Splash") ? "Splash" : "MainMenu");
        // The splash row must stop here too, as toHub would carry it past the change it is meant
        // to watch.
        if (std::string(change.from) == "MainMenu" || change.trigger == Trigger::BarFull) {
            return;
        }
        toHub();
        if (change.tile) {
            toActivity(change.tile, change.from);
        }
        // The scene is compared first, and the timed rows have returned by now, so no std::string
        // is built from a null touch.
        if (std::string(change.from) == "GamePlaySceneWedding" &&
            std::string(change.touch) == "nextButton") {
            device.node("nextButton")->setScale(1);  // the retry shows once the finale began
        }
        device.advance(0.35);  // every poll has run
    }
};

TEST_P(SceneFlow, ChangesAsTheTableSays) {
    const Change& change = GetParam();
    reachStart(change);
    ASSERT_EQ(device.sceneClass(), change.from);
    const engine::Node* leaving = device.scene();
    const std::size_t sent = sentMark();
    const std::size_t sounds = audioMark();

    switch (change.trigger) {
        case Trigger::Launch:
            // Stops as soon as the class changes, so that the checks below still find the fade
            // running.
            device.advanceUntil([&] { return device.sceneClass() != change.from; }, 1);
            break;
        case Trigger::BarFull:
            device.advanceUntil([&] { return device.sceneClass() != change.from; }, 8);
            EXPECT_TRUE(settings().getBool("touchState")) << "the gate is reopened first";
            break;
        case Trigger::Touch:
            device.tap(change.touch);
            break;
    }

    // Only the wedding's retry leads to a scene of the class it leaves.
    const bool stays =
        std::string(change.to) == change.from && std::string(change.from) != "GamePlaySceneWedding";
    EXPECT_EQ(device.sceneClass(), change.to);
    std::vector<std::string> messages = sentSince(sent);
    // The checks further down ask for a new scene and a fade, so a row that stays has to return
    // here.
    if (stays) {
        EXPECT_FALSE(device.engine().director().inTransition());
        EXPECT_EQ(messages, change.before);
        return;
    }
    EXPECT_NE(device.scene(), leaving) << "a fresh scene object";
    EXPECT_TRUE(device.engine().director().inTransition()) << "a fade";
    // Compared both ways, because the search below passes over messages it does not expect: a row
    // without kInter fails if one is sent at all.
    EXPECT_EQ(countSent(kInter, sent) > 0,
              std::count(change.before.begin(), change.before.end(), kInter) > 0);
    // The change's own messages, in order among what the scenes send around them.
    auto next = messages.begin();
    // Each search starts just past the last match, so showAd, something else,
    // requestAdMobInterstitial passes and the reverse order fails. The ASSERT also keeps next from
    // being moved beyond the end.
    for (const std::string& expected : change.before) {
        next = std::find(next, messages.end(), expected);
        ASSERT_NE(next, messages.end()) << expected << " missing or out of order";
        ++next;
    }
    if (change.trigger == Trigger::Touch) {
        const std::vector<std::string> effects = effectsSince(sounds);
        EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/selection.mp3"), effects.end());
    }
    // Every change is the same cross-fade of half a second.
    const double changed = device.engine().time();
    // The clock was read right at the change, so this measures the whole fade, give or take one
    // frame; the 1e-9 takes up rounding.
    finishFade();
    EXPECT_NEAR(device.engine().time() - changed, 0.5, kFrame + 1e-9);
    EXPECT_EQ(device.sceneClass(), change.to);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, SceneFlow, ::testing::ValuesIn(kChanges));

// The table's ids build the classes they are named after.
using SceneIds = GameTest;

// The position in the list is the id, so the list has to keep the order of SceneId, and the loop's
// bound has to grow with it.
TEST_F(SceneIds, EachBuildsTheClassItIsNamedAfter) {
    const char* const classes[] = {"Policy",
                                   "Splash",
                                   "MainMenu",
                                   "GamePlaySceneSelection",
                                   "GamePlaySceneGrownDesign",
                                   "GamePlaySceneDressUp",
                                   "GamePlaySceneMakeUp",
                                   "GamePlaySceneCake",
                                   "GamePlaySceneDressUp1",
                                   "GamePlaySceneWedding"};
    toMainMenu();
    for (int id = 0; id < 10; ++id) {
        // The scene is freed at the end of each round and is never handed to the director, so only
        // its making is tested.
        const std::unique_ptr<engine::Scene> scene =
            makeScene(static_cast<SceneId>(id), device.engine());
        EXPECT_EQ(scene->sceneClass(), classes[id]);
    }
}

}  // namespace
}  // namespace gametest
