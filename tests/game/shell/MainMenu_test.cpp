// The title screen as a player meets it: the reset of the choices, play, the title, the store
// button, the show's timing and the cross-promotion panel's exit panel.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"
#include "services/Links.hpp"
#include "services/SettingKeys.hpp"

namespace gametest {
namespace {

// Length of one frame at 60 frames a second. Things happen on frame boundaries, so a time can be
// met only to within about one frame, and the tests below use this as their tolerance.
constexpr double kFrame = 1.0 / 60;

class MainMenuTest : public GameTest {
  protected:
    int count(const std::vector<std::string>& files, const std::string& file) {
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }
};

// The choices are first set to 7, a value that is neither the reset value 1 nor the fallback -1. A
// key that the menu forgets to reset, or one that is missing altogether, therefore cannot pass.
TEST_F(MainMenuTest, EveryBuildResetsTheSeventeenChoicesToOne) {
    toHub();
    for (std::string_view key : keys::choiceKeys) {
        settings().setInt(key, 7);  // as the activities would
    }
    // Taken before the tap on the home button, so that the writes made while the menu is being
    // built fall after the mark.
    const std::size_t built = journalMark();
    device.tap("homeButton");
    reach("MainMenu");
    for (std::string_view key : keys::choiceKeys) {
        EXPECT_EQ(settings().getInt(key, -1), 1) << key;
    }
    // The cake keys first, then the bride's, then the groom's, each written once.
    const std::vector<std::string> order = {
        "cake1", "cake2",    "belt",   "flower", "decoration", "texture", "crown", "dress", "firak",
        "shoes", "earRings", "crown1", "shirt",  "pent",       "shoes1",  "bow",   "hair"};
    std::vector<std::string> expected;
    expected.reserve(order.size());
    for (const std::string& key : order) {
        expected.push_back(key + "=1");
    }
    std::vector<std::string> choices;
    // Picks the writes of the choices out of everything stored since the mark: "cake1=1" is cut at
    // the equals sign and the key looked up. Order and repeats are kept, so the comparison below
    // also fails if a key is written twice. Keys are compared whole, which keeps "crown" and
    // "crown1" apart.
    for (const std::string& write : writesSince(built)) {
        const std::string key = write.substr(0, write.find('='));
        if (std::find(order.begin(), order.end(), key) != order.end()) {
            choices.push_back(write);
        }
    }
    EXPECT_EQ(choices, expected);
    EXPECT_TRUE(settings().getBool("bannerAllowed"));
    EXPECT_TRUE(settings().getBool("isOnMain"));
    // The fallback is the opposite of the expected value, so the check passes only if false was
    // really stored. Other checks in these tests use the same trick.
    EXPECT_FALSE(settings().getBool("isAdShowing", true));
}

TEST_F(MainMenuTest, ASecondTouchOnPlayDuringTheFadeDoesNothing) {
    toMainMenu();
    // The point is fixed once, so that the later taps land on the same spot even while the scene
    // is fading out.
    const engine::Vec2 play = centreOf("playBtn");
    const std::size_t sent = sentMark();
    const std::size_t journal = journalMark();
    device.tap(play);
    device.tap(play);
    device.advance(0.2);
    device.tap(play);
    reach("GamePlaySceneSelection");
    EXPECT_EQ(countSent("requestAdMobInterstitial", sent), 1);
    int hubsBuilt = 0;
    for (const engine::JournalEntry& entry : journalSince(journal)) {
        // The comparison adds 1 for each matching entry and 0 for the others. A second accepted
        // touch could build the hub twice without the player seeing it, so the journal is counted
        // rather than the current scene.
        hubsBuilt += entry.event == "scene built" && entry.scene == "GamePlaySceneSelection";
    }
    EXPECT_EQ(hubsBuilt, 1);
    EXPECT_FALSE(settings().getBool("isOnMain", true));
}

// Play stops the effects and clicks once, then again while leaving.
TEST_F(MainMenuTest, PlayStopsTheEffectsTwiceAndClicksTwice) {
    toMainMenu();
    const std::size_t sounds = audioMark();
    const std::size_t journal = journalMark();
    device.tap("playBtn");
    EXPECT_EQ(count(effectsSince(sounds), "sounds/selection.mp3"), 2);
    EXPECT_EQ(entriesSince(journal, "effects stopped", "MainMenu").size(), 2u);
}

// After the entrance the test taps at about 3.0 s, too early, and at 3.8 s, just after the title
// has come alive at 3.7 s. From that accepted tap it waits 1.2 s, inside the rest, and then until
// about 1.33 s, just past it. The refused tap must not start the rest again, or the last one would
// fail.
TEST_F(MainMenuTest, TheTitleRestsForOnePointThreeSecondsAfterATouch) {
    toMainMenu();
    // The title comes in from the top from 1.5 s to 3.7 s after the entrance.
    device.advance(3.0);
    std::size_t sounds = audioMark();
    EXPECT_FALSE(device.tap(centreOf("title"))) << "not before the introduction has ended";
    device.advance(0.8);
    const engine::Vec2 title = centreOf("title");
    sounds = audioMark();
    EXPECT_TRUE(device.tap(title));
    // Counts the exact name "welcome.mp3". The show plays "sounds/welcome.mp3", which is a
    // different string and does not disturb the count.
    EXPECT_EQ(count(effectsSince(sounds), "welcome.mp3"), 1);

    device.advance(1.2);
    sounds = audioMark();
    EXPECT_FALSE(device.tap(title));
    EXPECT_EQ(count(effectsSince(sounds), "welcome.mp3"), 0);

    device.advance(0.1 + 2 * kFrame);
    sounds = audioMark();
    EXPECT_TRUE(device.tap(title));
    EXPECT_EQ(count(effectsSince(sounds), "welcome.mp3"), 1);
}

TEST_F(MainMenuTest, MoreAppsOpensTheStoreAndTheMenuStays) {
    toMainMenu();
    const std::size_t sounds = audioMark();
    device.tap("moreApps");
    // Stops the test if no link was opened, because back() on an empty list is undefined.
    ASSERT_EQ(device.host().links().size(), 1u);
    EXPECT_EQ(device.host().links().back(), kLinks.store);
    EXPECT_NE(kLinks.store.find("Kestrune"), std::string_view::npos)
        << "the query names the publisher";
    EXPECT_EQ(count(effectsSince(sounds), "sounds/selection.mp3"), 1);
    device.advance(1);
    EXPECT_EQ(device.sceneClass(), "MainMenu");
}

// Time after the menu's entrance has finished at which each voice line starts.
struct Line {
    const char* file;
    double at;
};

TEST_F(MainMenuTest, TheShowPlaysItsLinesOnTimeAndLoops) {
    toMainMenu();
    // Times are measured from the journal entry of the entrance, not from the moment toMainMenu()
    // returns, so it does not matter how long the helper runs.
    const double start = timeOf("entrance finished", "MainMenu");
    const std::size_t sounds = audioMark();
    device.advance(40);
    // The first two parts of the list show the loop: the giggle at 2.7 s returns at 20.5337 s and
    // the kiss at 6.867 s at 24.7007 s, both 17.8337 s later. When a time inside the loop changes,
    // its repeat has to move with it.
    const Line expected[] = {
        {"sounds/welcome.mp3", 1.0},
        {"sounds/expressions/giggles2.mp3", 2.7},
        {"sounds/expressions/kiss.mp3", 6.867},
        {"sounds/expressions/s1.mp3", 9.5337},
        {"sounds/expressions/s1.mp3", 16.2004},
        {"sounds/expressions/s5.mp3", 17.8337},
        {"sounds/expressions/giggles2.mp3", 20.5337},
        {"sounds/expressions/kiss.mp3", 24.7007},
    };
    std::vector<Line> played;
    for (const engine::AudioEvent& event : audioSince(sounds)) {
        if (event.kind == engine::AudioEvent::Kind::EffectStarted) {
            played.push_back({event.file.c_str(), event.time - start});
        }
    }
    // At least this many, since 40 s hold more lines than the table lists; the later ones are not
    // checked. It also keeps the index below within the list.
    ASSERT_GE(played.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(played[i].file, expected[i].file) << i;
        EXPECT_NEAR(played[i].at, expected[i].at, kFrame + 1e-6) << expected[i].file;
    }
}

// Each part's timeline and the animation it starts, at its time after the entrance.
struct Animation {
    const char* node;
    const char* name;
    double at;
    bool loop;
};

TEST_F(MainMenuTest, TheIntroductionAndTheShowAnimateOnTime) {
    toMainMenu();
    const double start = timeOf("entrance finished", "MainMenu");
    // The rows are looked up by node, name and time, so their order does not matter. A missing or
    // an extra row does, because the number of starts is compared at the end.
    const Animation expected[] = {
        {"mainChar", "breathing", 1.0, false},   {"main", "titleCome", 1.5, false},
        {"moreApps", "moreAppsAni", 3.7, true},  {"playBtn", "playAni", 3.7, true},
        {"title", "titleAni", 3.7, true},        {"mainChar", "handsup", 2.7, false},
        {"mainChar", "kissHand", 6.867, false},  {"mainChar", "clapping", 11.5337, false},
        {"main", "zoomIn", 16.2004, false},      {"mainChar", "pickGirl", 16.5337, false},
        {"mainChar", "handsup", 20.5337, false},
    };
    const char* const parts[] = {"main", "playBtn", "moreApps", "title", "mainChar"};
    struct Started {
        std::string node;
        std::string name;
        double at;
        bool loop;
    };
    std::vector<Started> started;
    // The last animation seen on each part, empty at first. An animation already set at the first
    // look therefore counts as started then.
    std::vector<std::string> last(std::size(parts));
    // The window closes after the second "handsup" at 20.5337 s and before the loop would bring
    // the next "kissHand" at about 24.7 s. A longer window would find starts that the table does
    // not list.
    while (device.engine().time() - start < 21) {
        // One frame at a time, so that no change slips by between two looks and each recorded time
        // is at most a frame late.
        device.frames(1);
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            const engine::Timeline* timeline = device.node(parts[i])->timeline();
            ASSERT_NE(timeline, nullptr) << parts[i];
            // A start is noticed by a change of name only, so the same animation played twice
            // running would count once. The second "handsup" is seen because "pickGirl" comes
            // between.
            if (timeline->currentAnimation() != last[i]) {
                last[i] = timeline->currentAnimation();
                started.push_back({parts[i], timeline->currentAnimation(),
                                   device.engine().time() - start, timeline->looping()});
            }
        }
    }
    for (const Animation& want : expected) {
        const auto found = std::find_if(started.begin(), started.end(), [&](const Started& got) {
            return got.node == want.node && got.name == want.name &&
                   std::abs(got.at - want.at) <= kFrame + 1e-6;
        });
        ASSERT_NE(found, started.end()) << want.node << " " << want.name << " at " << want.at;
        EXPECT_EQ(found->loop, want.loop) << want.name;
    }
    // Nothing else starts: the animation changes are exactly the table's.
    EXPECT_EQ(started.size(), std::size(expected));
}

TEST_F(MainMenuTest, TheTitleWakesWhenTheButtonsComeAlive) {
    toMainMenu();
    const double alive = timeOf("entrance finished", "MainMenu") + 3.7;
    // Advances by the difference to an absolute time, which lands one frame before the title
    // wakes; the two frames further down carry it one frame past.
    device.advance(alive - kFrame - device.engine().time());
    EXPECT_FALSE(device.tap("title"));
    device.advance(2 * kFrame);
    EXPECT_TRUE(device.tap("title"));
}

// While a panel page covers the menu ("isAdShowing"), none of its buttons reacts.
TEST_F(MainMenuTest, WhileAPanelPageShowsTheMenuIgnoresTouches) {
    toMainMenu();
    // The buttons must be awake first. Otherwise the taps would fail because the introduction is
    // still running, and the test would say nothing about the flag.
    menuAlive();
    settings().setBool("isAdShowing", true);
    const std::size_t sent = sentMark();
    const std::size_t sounds = audioMark();
    for (const char* button : {"title", "moreApps", "playBtn"}) {
        EXPECT_FALSE(device.tap(button)) << button;
    }
    // Gives a wrongly accepted tap a second to change the scene, open a link or send a message
    // before the checks.
    device.advance(1);
    EXPECT_EQ(device.sceneClass(), "MainMenu");
    EXPECT_TRUE(device.host().links().empty());
    EXPECT_TRUE(sentSince(sent).empty());
    EXPECT_TRUE(effectsSince(sounds).empty());

    settings().setBool("isAdShowing", false);  // the page closed
    EXPECT_TRUE(device.tap("title"));
    device.tap("playBtn");
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection");
}

TEST_F(MainMenuTest, TheExitPanelCoversTheMenuUntilClosed) {
    toMainMenu();
    menuAlive();
    std::size_t sent = sentMark();
    device.backKey();
    EXPECT_TRUE(settings().getBool("isAdShowing"));
    // The whole list is compared, so the back key may send this one message and no other.
    EXPECT_EQ(sentSince(sent), std::vector<std::string>{"showAd"});
    ASSERT_NE(device.node("exitPanel"), nullptr);
    EXPECT_TRUE(device.node("exitPanel")->visible());

    // Both buttons lie under the open panel. The same tap on play has to work again once the panel
    // is closed, which shows that the panel was what held it back.
    device.tap("playBtn");
    device.tap("moreApps");
    device.advance(1);
    EXPECT_EQ(device.sceneClass(), "MainMenu");
    EXPECT_TRUE(device.host().links().empty());

    sent = sentMark();
    device.tap("closeButton");
    EXPECT_FALSE(settings().getBool("isAdShowing", true));
    EXPECT_EQ(sentSince(sent), std::vector<std::string>{"hideAd"});
    EXPECT_FALSE(device.node("exitPanel")->visible());
    device.tap("playBtn");
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection");
}

TEST_F(MainMenuTest, TheExitButtonEndsTheApplication) {
    toMainMenu();
    // The exit button belongs to the panel that the back key opens, so the key has to come first.
    device.backKey();
    device.tap("exitButton");
    EXPECT_TRUE(device.applicationEnded());
}

TEST_F(MainMenuTest, ThePrivacyButtonOpensThePolicy) {
    toMainMenu();
    device.tap("privacyButton");
    ASSERT_EQ(device.host().links().size(), 1u);
    EXPECT_EQ(device.host().links().back(), kLinks.privacyPolicy);
    EXPECT_EQ(device.sceneClass(), "MainMenu");
}

// The counterpart of the exit panel test: in the hub the same key opens no panel, sends no
// "showAd" and does not end the game.
TEST_F(MainMenuTest, TheBackKeyDoesNothingInTheHub) {
    toHub();
    const std::size_t sent = sentMark();
    device.backKey();
    device.advance(0.5);
    EXPECT_FALSE(settings().getBool("isAdShowing"));
    EXPECT_FALSE(device.applicationEnded());
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection");
    EXPECT_EQ(countSent("showAd", sent), 0);
}

}  // namespace
}  // namespace gametest
