#include "host/StandInHost.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/bridge/HostBridge.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/support/TempFolder.hpp"

namespace {

using host::Params;
using host::StandInHost;

// The one peer of a run: a copy would keep half of the conversation.
static_assert(!std::is_copy_constructible_v<StandInHost> &&
              !std::is_copy_assignable_v<StandInHost>);
static_assert(!std::is_move_constructible_v<StandInHost> &&
              !std::is_move_assignable_v<StandInHost>);
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A stand-in host attached to an engine whose bridge receiver keeps what the host sends.
class StandInHostTest : public ::testing::Test {
  protected:
    StandInHostTest() { launch(); }

    // Called again within a test, this plays a restart of the game under the same host.
    // `delivered` is not cleared, so it spans all the launches of a test.
    void launch() {
        // The old engine is destroyed first; assigning straight away would build the new one while
        // the old one still existed on the same host.
        engine.reset();
        engine = std::make_unique<engine::Engine>(host, engine::EngineDesc{package.path(), false});
        host.attach(*engine);
        engine->bridge().setReceiver(
            [this](std::string_view text) { delivered.emplace_back(text); });
    }
    // The host is updated after each engine step, so an answer due after 30 frames arrives within
    // the 30th round of this loop.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->stepFrame();
            host.update();
        }
    }
    // The game sends a named message the way the game's bridge does.
    void gameSends(std::string_view name, const Params& params = {}) {
        engine->bridge().sendToHost(StandInHost::encode(name, params));
    }
    // The pointers lead into the current engine's journal, so they must not be kept across
    // launch(), which destroys that engine.
    std::vector<const engine::JournalEntry*> journalled(std::string_view event) const {
        std::vector<const engine::JournalEntry*> found;
        for (const engine::JournalEntry& entry : engine->journal().entries()) {
            if (entry.event == event) {
                found.push_back(&entry);
            }
        }
        return found;
    }

    enginetest::TempFolder writable{"orvelle-host"};
    enginetest::TempFolder package{"orvelle-host-package"};
    // Member order matters: the host needs the path of `writable`, and the engine, declared after
    // the host it refers to, is destroyed before it.
    StandInHost host{{.frameSize = {1920, 1080}, .writableFolder = writable.path()}};
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> delivered;
};

// ---- the wire ----

struct WireCase {
    const char* label;
    const char* text;
    // An empty name marks a text that cannot be decoded; the test then expects an error as well.
    const char* name;
    Params params;
};

class StandInHostWire : public StandInHostTest, public ::testing::WithParamInterface<WireCase> {};

// A text that cannot be decoded is still recorded, with its raw text and time but with no name or
// params, and it adds an error. Three frames run first so that the time stamp is 3/60 = 0.05 s and
// not just 0.
TEST_P(StandInHostWire, DecodesWhatTheGameSends) {
    host.setQuiet(true);
    frames(3);
    engine->bridge().sendToHost(GetParam().text);

    ASSERT_EQ(host.sent().size(), 1u);
    const host::SentMessage& sent = host.sent()[0];
    EXPECT_EQ(sent.name, GetParam().name);
    EXPECT_EQ(sent.params, GetParam().params);
    EXPECT_EQ(sent.text, GetParam().text);
    EXPECT_NEAR(sent.time, 3.0 / 60, 1e-9);
    const bool wellFormed = !std::string(GetParam().name).empty();
    EXPECT_EQ(host.errors().empty(), wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StandInHostWire,
    ::testing::Values(
        WireCase{"noParams", R"({"calling_method_name":"showAd"})", "showAd", {}},
        WireCase{
            "params",
            R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
            "loadAdMobBanner",
            {{"bundleid", "loadADMob"}}},
        WireCase{"escapedAndReordered",
                 R"({"calling_method_params":{"a":"\u00e9","b":"x\"y"},"calling_method_name":"n"})",
                 "n",
                 {{"a", "é"}, {"b", "x\"y"}}},
        WireCase{"numberParam",
                 R"({"calling_method_name":"n","calling_method_params":{"k":5}})",
                 "n",
                 {{"k", "5"}}},
        WireCase{"notJson", "savePhoto", "", {}},
        WireCase{"noName", R"({"calling_method_params":{"k":"v"}})", "", {}},
        WireCase{"nameNotText", R"({"calling_method_name":7})", "", {}}),
    [](const auto& tested) { return tested.param.label; });

// A message without params is journalled with "{}", although its text on the wire leaves the
// params out altogether.
TEST_F(StandInHostTest, JournalsEachSentMessageWithItsParamsAsCompactJson) {
    gameSends("loadAdMobInterstitial", {{"bundleid", "loadADMob"}});
    gameSends("hideAd");

    const auto entries = journalled("message sent");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(*entries[0]->field("name"), "loadAdMobInterstitial");
    EXPECT_EQ(*entries[0]->field("params"), R"({"bundleid":"loadADMob"})");
    EXPECT_EQ(*entries[1]->field("name"), "hideAd");
    EXPECT_EQ(*entries[1]->field("params"), "{}");
}

struct EncodeCase {
    const char* name;
    Params params;
    const char* wire;
};

TEST(StandInHostEncode, WritesCompactJsonWithNonAsciiEscaped) {
    const EncodeCase cases[] = {
        {"showAd", {}, R"({"calling_method_name":"showAd"})"},
        {"returnFromBanner",
         {{"bundleid", "100"}},
         R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})"},
        {"n",
         {{"k", "é"}},
         R"({"calling_method_name":"n","calling_method_params":{"k":"\u00e9"}})"},
        {"n",
         {{"k", "a\"b\\"}},
         R"({"calling_method_name":"n","calling_method_params":{"k":"a\"b\\"}})"},
    };
    for (const EncodeCase& row : cases) {
        EXPECT_EQ(StandInHost::encode(row.name, row.params), row.wire);
    }
}

// ---- automatic answers ----

struct AnswerCase {
    // Also used as the name of the test case, so it may hold only letters, digits and underscores.
    const char* request;
    int framesLater;
    const char* answer;
};

class StandInHostAnswer : public StandInHostTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

// Seven frames pass before the request, so the delay must be counted from the request and not from
// the launch. For the banner, 29 frames bring nothing and the 30th brings the answer; 120 more
// show that it does not repeat.
TEST_P(StandInHostAnswer, ArrivesOnItsFrameAndOnlyOnce) {
    frames(7);
    gameSends(GetParam().request);

    frames(GetParam().framesLater - 1);
    EXPECT_THAT(delivered, IsEmpty());
    frames(1);
    EXPECT_THAT(delivered, ElementsAre(GetParam().answer));
    frames(120);
    EXPECT_THAT(delivered, ElementsAre(GetParam().answer));
    EXPECT_THAT(host.received(), ElementsAre(GetParam().answer));
    ASSERT_EQ(journalled("message received").size(), 1u);
    EXPECT_EQ(*journalled("message received")[0]->field("text"), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StandInHostAnswer,
    ::testing::Values(
        AnswerCase{
            "loadAdMobBanner", 30,
            R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})"},
        AnswerCase{
            "callUnityAd10", 60,
            R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":"10"}})"}),
    [](const auto& tested) { return std::string(tested.param.request); });

// The height set replaces the "100" that the banner answer carries by default.
TEST_F(StandInHostTest, TheBannerAnswerCarriesTheHeightSet) {
    host.setBannerHeight("90");
    gameSends("loadAdMobBanner", {{"bundleid", "loadADMob"}});
    frames(30);
    EXPECT_THAT(delivered,
                ElementsAre(StandInHost::encode("returnFromBanner", {{"bundleid", "90"}})));
}

// 300 frames are 5 s, far beyond the half second a banner answer takes, so its absence is not a
// matter of waiting too briefly.
TEST_F(StandInHostTest, AnAnswerTurnedOffStaysAwayWhileTheOtherStillComes) {
    host.answerOff("loadAdMobBanner");
    gameSends("loadAdMobBanner");
    gameSends("callUnityAd10");
    frames(300);
    EXPECT_THAT(delivered,
                ElementsAre(StandInHost::encode("returnFromUnity", {{"bundleid", "10"}})));
}

// Setting a delay also turns an answer back on: the Unity answer, switched off first, comes after
// 2 s, on frame 120. "showAd" has no answer to delay, so its 0.1 s brings nothing on frame 6 or
// later.
TEST_F(StandInHostTest, AnswerAfterSetsTheDelayOfAKnownAnswerOnly) {
    host.answerOff("callUnityAd10");
    host.answerAfter("callUnityAd10", 2);
    host.answerAfter("showAd", 0.1);
    gameSends("showAd");
    gameSends("callUnityAd10");

    frames(119);
    EXPECT_THAT(delivered, IsEmpty());
    frames(1);
    EXPECT_EQ(delivered.size(), 1u);
    frames(120);
    EXPECT_EQ(delivered.size(), 1u);
}

// The new launch comes 10 frames into a wait of 30. The 60 frames after it would have covered the
// rest, so the empty list shows that the answer was dropped and not merely late.
TEST_F(StandInHostTest, ANewLaunchDropsTheAnswersStillDue) {
    gameSends("loadAdMobBanner");
    frames(10);
    launch();
    frames(60);
    EXPECT_THAT(delivered, IsEmpty());
    // The answers themselves stay on for the new run.
    gameSends("loadAdMobBanner");
    frames(30);
    EXPECT_EQ(delivered.size(), 1u);
}

// ---- the host calling the game ----

TEST_F(StandInHostTest, RawTextReachesTheGameExactlyAsSent) {
    // Broken JSON, an empty text, a message without params and a non-ASCII text must all pass
    // through unparsed. No frame is run: what the host sends itself arrives at once, in order.
    const std::string texts[] = {"{oops", "", R"({"calling_method_name":"returnFromUnity"})",
                                 "caf\xc3\xa9"};
    for (const std::string& text : texts) {
        host.sendRaw(text);
    }
    host.send("returnFromUnity", {{"bundleid", "5"}});

    const std::string encoded = StandInHost::encode("returnFromUnity", {{"bundleid", "5"}});
    EXPECT_THAT(delivered, ElementsAre(texts[0], texts[1], texts[2], texts[3], encoded));
    EXPECT_EQ(host.received(), delivered);
    EXPECT_EQ(journalled("message received").size(), 5u);
}

// received() records what the host sent, whether or not the game was listening, so it grows while
// `delivered` stays empty.
TEST_F(StandInHostTest, AGameWithoutAReceiverIgnoresTheHost) {
    engine->bridge().setReceiver(nullptr);
    host.send("returnFromBanner", {{"bundleid", "100"}});
    EXPECT_EQ(host.received().size(), 1u);
    EXPECT_THAT(delivered, IsEmpty());
}

// ---- the rest of the platform ----

TEST_F(StandInHostTest, RecordsLinksEndAndErrors) {
    host.setQuiet(true);
    engine->openLink("market://details?id=x");
    engine->endApplication();
    // The error is kept exactly as reported, with its line break.
    host.reportError("error: on line 1: bad\n");

    EXPECT_THAT(host.links(), ElementsAre("market://details?id=x"));
    EXPECT_TRUE(host.endRequested());
    EXPECT_THAT(host.errors(), ElementsAre("error: on line 1: bad\n"));
    EXPECT_EQ(host.frameSize(), (engine::Size{1920, 1080}));
    EXPECT_EQ(host.writableFolder(), writable.path());
}

// Quiet affects only the printing: both errors are recorded, but only the first is written out,
// with a line break added.
TEST_F(StandInHostTest, ErrorsGoToTheErrorOutputUnlessQuiet) {
    ::testing::internal::CaptureStderr();
    host.reportError("loud");
    host.setQuiet(true);
    host.reportError("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "loud\n");
    EXPECT_THAT(host.errors(), ElementsAre("loud", "quiet"));
}

}  // namespace
