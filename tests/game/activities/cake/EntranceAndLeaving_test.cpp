// The cake scene's entry and entrance show, its two loops, and leaving it.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/Audio.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/cake/CakeFixture.hpp"

namespace gametest {
namespace {

using CakeEntrance = CakeTest;

TEST_F(CakeEntrance, EntersWithTheGridCopiesAndAddedPartsHiddenAndTheColumnOnTheLeft) {
    for (const char* hidden :
         {"itemsGrid", "up", "down", "selecCake2", "selecKnife", "selecBelt", "selecFlower",
          "selecDecoration", "selecTexture", "cakeMaking/belt", "cakeMaking/flower",
          "cakeMaking/decoration", "cakeMaking/texture"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_TRUE(visible("cakeMaking/cake1"));
    // The new frosting is hidden by its opacity, not its visibility, because the knife later
    // raises that opacity step by step.
    EXPECT_EQ(device.node("cake2_0")->opacity(), 0);
    const std::pair<const char*, engine::Vec2> column[] = {
        {"homeButton", {60, 270}}, {"cameraButton", {60, 360}}, {"nextButton", {60, 540}}};
    for (const auto& [button, at] : column) {
        EXPECT_TRUE(standsAt(*device.node(button), at));
    }
    // The timelines are read shortly after the entrance, while the buttons are still playing their
    // first animation.
    device.advance(0.1);
    EXPECT_EQ(timelineOf("curtains").currentAnimation(), "curtainsAni");
    EXPECT_TRUE(timelineOf("curtains").looping());
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation1");
    // Together with the 0.1 s above this makes 1.6 s, just past the 1.5 s at which the category
    // buttons come alive and their looping animation takes over.
    device.advance(1.5);
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation2");
    EXPECT_TRUE(timelineOf("girlBtns").looping());
}

TEST_F(CakeEntrance, TheStarsRestartEveryThreeSecondsAndThePlateGlints) {
    const char* stars[] = {"exStar1", "exStar2", "exSta3", "exStar4", "exStar5"};
    std::vector<int> before;
    // The counts are taken as a baseline, since the entrance may already have restarted the
    // effects; only the increase is checked.
    for (const char* star : stars) {
        before.push_back(effect(star).restarts());
    }
    std::vector<std::string> plates;
    for (int second = 0; second < 6; ++second) {
        // The picture is read before each advance, so the six samples stand at 0, 1, 2, 3, 4 and 5
        // s.
        plates.push_back(sprite("plate").picture());
        device.advance(1.0);
    }
    for (std::size_t i = 0; i < std::size(stars); ++i) {
        // Six seconds hold two intervals of three, hence exactly two restarts for each star.
        EXPECT_EQ(effect(stars[i]).restarts(), before[i] + 2) << stars[i];
    }
    // Six samples of four pictures must contain repeats, so a superset is asked for and the order
    // is left open.
    EXPECT_THAT(plates, ::testing::IsSupersetOf({"cake/plates/0.png", "cake/plates/1.png",
                                                 "cake/plates/2.png", "cake/plates/3.png"}));
    // The first two samples lie one second apart, so this fails if the plate holds its first
    // picture for longer than that.
    EXPECT_NE(plates[0], plates[1]);
}

TEST_F(CakeEntrance, AVoiceLineFromZeroToThreePlaysEveryThirteenSeconds) {
    const std::size_t sounds = audioMark();
    // Two intervals of 13 s, so two lines are due by the end.
    device.advance(26);
    std::vector<std::string> lines = effectsSince(sounds);
    // Sounds from outside the voice line's folder are dropped, so that they cannot upset the
    // count.
    std::erase_if(lines, [](const std::string& file) { return !file.starts_with("dress-up/"); });
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        // MatchesRegex must match the whole name, so a line numbered 4 or 10 fails.
        EXPECT_THAT(line, ::testing::MatchesRegex("dress-up/speaking/[0-3]\\.mp3"));
    }
}

using CakeLeaving = CakeTest;

TEST_F(CakeLeaving, NextAtOnceKeepsEveryCakeKeyAndStoresEnableCakeMaking) {
    // Only messages sent after this mark count, which keeps requests made on the way into the
    // scene out of the total.
    const std::size_t sent = sentMark();
    device.tap("nextButton");
    EXPECT_EQ(countSent("loadAdMobInterstitial", sent), 1);
    for (const char* key : kCakeKeys) {
        EXPECT_EQ(settings().getInt(key), 1) << key << " as the main menu wrote it";
    }
    // Checked before reach(), so the flag has to be stored by the tap itself and not by the scene
    // that follows.
    EXPECT_TRUE(settings().getBool("enableCakeMaking"));
    reach("GamePlaySceneDressUp1");
}

TEST_F(CakeLeaving, HomeStopsTheLoopsAndGoesToTheHub) {
    // The pointer is taken before the tap, so that the same scene is examined before and after it,
    // while it has not yet been left.
    engine::Node* scene = device.layer();
    ASSERT_GT(scene->runningActions(), 0u) << "the star and voice loops run";
    device.tap("homeButton");
    EXPECT_EQ(scene->runningActions(), 0u);
    // Leaving by home does not set the flag that leaving by next stores.
    EXPECT_FALSE(settings().getBool("enableCakeMaking"));
    reach("GamePlaySceneSelection");
}

}  // namespace
}  // namespace gametest
