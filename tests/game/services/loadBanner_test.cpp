// Banner scaling: every scene built after the host told the banner's height leaves a strip of
// that height free at the top.
#include "engine/scene/Node.hpp"
#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

class Banner : public GameTest {
  protected:
    void SetUp() override {
        device.host().answerOff("loadAdMobBanner");
        GameTest::SetUp();
    }
    void answer(const std::string& height) {
        device.host().send("returnFromBanner", {{"bundleid", height}});
    }
};

TEST_F(Banner, ScenesBuiltAfterTheAnswerShrinkTowardsTheBottom) {
    answer("100");
    auto expectShrunk = [this] {
        const engine::Node* layer = device.layer();
        ASSERT_NE(layer, nullptr);
        EXPECT_NEAR(layer->scaleY(), 1.0 - 100.0 / 1080.0, 1e-12);
        EXPECT_DOUBLE_EQ(layer->scaleX(), 1.0);
        EXPECT_EQ(layer->anchor(), (engine::Vec2{0, 0}));
    };
    std::size_t mark = sentMark();
    toMainMenu();
    expectShrunk();
    EXPECT_GE(countSent("showAd", mark), 1);

    mark = sentMark();
    device.tap("playBtn");
    reach("GamePlaySceneSelection");
    expectShrunk();
    EXPECT_GE(countSent("showAd", mark), 2) << "the menu's own, then the hub's";

    mark = sentMark();
    toActivity("cakeDecoration", "GamePlaySceneCake");
    expectShrunk();
    EXPECT_GE(countSent("showAd", mark), 1);
}

TEST_F(Banner, AHeightOfZeroLeavesTheSceneWhole) {
    answer("0");
    toHub();
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), 1.0);
}

TEST_F(Banner, WithoutAnAnswerEveryAllowedSceneAsksAgain) {
    toMainMenu();
    const std::size_t mark = sentMark();
    device.tap("playBtn");
    reach("GamePlaySceneSelection");
    EXPECT_GE(countSent("loadAdMobBanner", mark), 1);
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), 1.0);
}

// Heights that would erase or flip the layer are ignored and leave the stored height alone.
class BadBannerHeight : public Banner, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadBannerHeight, ChangesNothing) {
    answer("100");
    answer(GetParam());
    EXPECT_EQ(settings().getInt("adData"), 100);
    toHub();
    EXPECT_NEAR(device.layer()->scaleY(), 1.0 - 100.0 / 1080.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Heights, BadBannerHeight,
                         ::testing::Values("", "abc", "-50", "1080", "2000", "50px", "1e2"));

// A view whose vertical scale gives a screen of no height.
class FlatScreen : public GameTest {
  protected:
    FlatScreen() : GameTest(gameDevice({1920, 0})) {}
};

TEST_F(FlatScreen, LeavesTheLayerUnscaledAndRefusesEveryHeight) {
    device.host().answerOff("loadAdMobBanner");
    device.host().send("returnFromBanner", {{"bundleid", "100"}});
    EXPECT_FALSE(settings().getBool("scaleY"));
    // Even a height stored some other way cannot make the scene divide by nothing.
    reach("Splash");
    settings().setBool("scaleY", true);
    settings().setInt("adData", 100);
    toMainMenu();
    EXPECT_DOUBLE_EQ(device.layer()->scaleY(), 1.0);
}

}  // namespace
}  // namespace gametest
