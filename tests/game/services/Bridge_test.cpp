// The host bridge: the wire text of every outgoing message and the stored effects of the
// host's answers, as the host sees them.
#include <string>
#include <vector>

#include "game/support/GameHarness.hpp"
#include "services/HostMessages.hpp"
#include "services/HostWire.hpp"

namespace gametest {
namespace {

// Pins down the JSON text that passes between the game and its host, in both directions. The
// encoder is tested on its own, without a device. The other tests run the game: one calls the send
// functions and compares the texts the host received, the other feeds raw texts in and compares
// the settings written and the errors reported. Their cases share one device, so each is measured
// from marks taken just before it.
TEST(Wire, EncodesCompactAsciiWithParametersOnlyWhenThereAreAny) {
    EXPECT_EQ(wire::encode("showAd"), R"({"calling_method_name":"showAd"})");
    // In the share case below, the parameters come out sorted by key, not in the order given. Its
    // literal is split after \xa9 because a hex escape takes in every hex digit that follows, and
    // the e is one. For the pair, 0x1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give
    // d83d and its lower ten, 0x200, give de00.
    EXPECT_EQ(
        wire::encode("loadAdMobInterstitial", {{"bundleid", "loadADMob"}}),
        R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})");
    // é is U+00E9; the smiling face U+1F600 needs a surrogate pair.
    EXPECT_EQ(
        wire::encode("share", {{"caption",
                                "Mari\xc3\xa9"
                                "e \xf0\x9f\x98\x80"},
                               {"a", "\"q\""}}),
        R"({"calling_method_name":"share","calling_method_params":{"a":"\"q\"","caption":"Mari\u00e9e \ud83d\ude00"}})");
    // A broken byte sequence cannot stop a message.
    EXPECT_EQ(wire::encode("x", {{"k", "a\xff"}}),
              R"({"calling_method_name":"x","calling_method_params":{"k":"a\ufffd"}})");
}

class Bridge : public GameTest {};

TEST_F(Bridge, OutgoingMessagesAreSentByteForByte) {
    struct Case {
        // A plain function pointer, so a sender fits the table only if the engine is its one
        // parameter.
        void (*send)(engine::Engine&);
        const char* text;
    };
    const Case cases[] = {
        {&hostmsg::sendLoadAdMobBanner,
         R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})"},
        {&hostmsg::sendShowAd, R"({"calling_method_name":"showAd"})"},
        {&hostmsg::sendHideAd, R"({"calling_method_name":"hideAd"})"},
        {&hostmsg::sendLoadAdMobInterstitial,
         R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"},
        {&hostmsg::sendRequestAdMobInterstitial,
         R"({"calling_method_name":"requestAdMobInterstitial"})"},
        {&hostmsg::sendCallUnityAd10, R"({"calling_method_name":"callUnityAd10"})"},
        {&hostmsg::sendSavePhoto, R"({"calling_method_name":"savePhoto"})"},
    };
    for (const Case& c : cases) {
        const std::size_t mark = sentMark();
        c.send(device.engine());
        // Exactly one message may be added, and the ASSERT makes sure that back() below is this
        // case's own.
        ASSERT_EQ(device.host().sent().size(), mark + 1);
        EXPECT_EQ(device.host().sent().back().text, c.text);
    }
    const std::size_t mark = sentMark();
    hostmsg::send(device.engine(), "");
    EXPECT_EQ(sentMark(), mark) << "a message without a name is not sent";
}

// A text from the host, what it stores and what it says on the error output.
struct Incoming {
    const char* label;
    std::string text;
    // The expected writes as "key=value", in order; an empty list means that nothing may be
    // stored.
    std::vector<std::string> writes;
    std::string errorStart;  // "" when nothing is reported
};

// Pastes the code between the quotes without escaping, so it always arrives as a JSON string.
// Cases with a bare number, or with parts left out, are therefore spelled out by hand.
std::string unity(const std::string& code) {
    return R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":")" +
           code + R"("}})";
}
std::string banner(const std::string& height) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
           height + R"("}})";
}

// The two answers treat bad values differently: an unusable returnFromUnity code is dropped in
// silence, while a bad banner height is reported. Heights are tried on both sides of the limit:
// 540 is stored, 541 is refused.
std::vector<Incoming> incomingCases() {
    std::vector<Incoming> cases = {
        {"video ready", unity("0"), {"unityAdLoaded=true"}, ""},
        {"video gone", unity("5"), {"unityAdLoaded=false"}, ""},
        {"unknown code", unity("7"), {}, ""},
        {"code 14 is not rewarded", unity("14"), {}, ""},
        {"empty code", unity(""), {}, ""},
        {"letters", unity("abc"), {}, ""},
        {"digits then letters", unity("10abc"), {}, ""},
        {"signed", unity("-10"), {}, ""},
        {"spaced", unity(" 10"), {}, ""},
        {"huge", unity("99999999999999999999"), {}, ""},
        {"code as a number",
         R"({"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":10}})",
         {},
         ""},
        {"no bundleid",
         R"({"calling_method_name":"returnFromUnity","calling_method_params":{"id":"10"}})",
         {},
         ""},
        {"no parameters", R"({"calling_method_name":"returnFromBanner"})", {}, ""},
        {"unknown name",
         R"({"calling_method_name":"returnFromShop","calling_method_params":{"bundleid":"10"}})",
         {},
         ""},
        {"name not a string",
         R"({"calling_method_name":3,"calling_method_params":{"bundleid":"10"}})",
         {},
         ""},
        {"not an object", R"(["returnFromUnity","10"])", {}, ""},
        {"banner", banner("100"), {"adData=100", "scaleY=true"}, ""},
        {"no banner", banner("0"), {"adData=0", "scaleY=true"}, ""},
        {"banner not a number", banner("abc"), {}, "returnFromBanner ignored"},
        {"banner negative", banner("-100"), {}, "returnFromBanner ignored"},
        {"banner fraction", banner("12.5"), {}, "returnFromBanner ignored"},
        {"banner of half the screen", banner("540"), {"adData=540", "scaleY=true"}, ""},
        {"banner over half the screen", banner("541"), {}, "returnFromBanner ignored"},
        {"banner leaving the game a pixel", banner("1079"), {}, "returnFromBanner ignored"},
        {"banner as tall as the screen", banner("1080"), {}, "returnFromBanner ignored"},
        {"banner taller than the screen", banner("5000"), {}, "returnFromBanner ignored"},
        {"banner height as a number",
         R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":100}})",
         {},
         "returnFromBanner ignored"},
        {"malformed", "{\"calling_method_name\":", {}, "error: on line 1: "},
        {"malformed on line 3",
         "{\n  \"calling_method_name\": \"returnFromUnity\",\n  oops\n}",
         {},
         "error: on line 3: "},
    };
    // The codes that store a reward, each under a key of its own: "10" gives video10Viewed=true.
    // Code 14 above shows that the neighbours of these do not count.
    for (const char* code :
         {"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "32", "33"}) {
        cases.push_back(
            {"rewarded", unity(code), {std::string("video") + code + "Viewed=true"}, ""});
    }
    return cases;
}

TEST_F(Bridge, IncomingTextsStoreOnlyTheirEffects) {
    for (const Incoming& c : incomingCases()) {
        SCOPED_TRACE(std::string(c.label) + ": " + c.text);
        const std::size_t writes = journalMark();
        const std::size_t errors = device.host().errors().size();
        device.host().sendRaw(c.text);
        // The whole list is compared, so an extra write fails as well. A write has to show up even
        // when the value stays the same: scaleY=true is expected again for each accepted banner.
        EXPECT_EQ(writesSince(writes), c.writes);
        const auto& reported = device.host().errors();
        if (c.errorStart.empty()) {
            EXPECT_EQ(reported.size(), errors);
        } else {
            // Stops the test if there is no new report, as back() would then be an earlier case's
            // text or read from an empty list.
            ASSERT_EQ(reported.size(), errors + 1);
            // Searching backwards from position 0 can only match at the very start, so 0 means
            // that the report begins with errorStart.
            EXPECT_EQ(reported.back().rfind(c.errorStart, 0), 0u) << reported.back();
            EXPECT_GT(reported.back().size(), c.errorStart.size() + 1) << "a reason follows";
            // Only the reports of malformed JSON are held to end with a line break.
            if (c.errorStart.rfind("error:", 0) == 0) {
                EXPECT_EQ(reported.back().back(), '\n');
            }
        }
    }
}

}  // namespace
}  // namespace gametest
