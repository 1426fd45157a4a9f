// Texts a careless or hostile host may send: each one is refused with the diagnostic line,
// stores nothing, and the game plays on and still takes a good message afterwards.
#include <string>

#include "engine/store/Settings.hpp"
#include "game/support/GameHarness.hpp"

namespace gametest {
namespace {

// Wraps the inner text in brackets: nested(3, "1") gives "[[[1]]]". The depth must not be
// negative, since the cast would turn it into a huge count.
std::string nested(int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The id goes in without quotes, so it can be JSON of whatever type: bannerWithId("100") sends a
// number and bannerWithId("null") a null. A string has to bring its own quotes.
std::string bannerWithId(const std::string& id) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)" +
           id + "}}";
}

struct Refused {
    const char* label;
    std::string text;
    std::string error;  // the start of the reported line
};

class HostTextRefused : public GameTest {
  protected:
    // Sends `text` and checks it was refused with a line starting `error` and left the
    // settings alone.
    void expectRefused(const std::string& text, const std::string& error) {
        const std::size_t writes = journalMark();
        const std::size_t errors = device.host().errors().size();
        device.host().sendRaw(text);
        EXPECT_TRUE(writesSince(writes).empty());
        const auto& reported = device.host().errors();
        // This leaves only the helper, not the test that called it, so the remaining cases of a
        // table still run after one has failed.
        ASSERT_EQ(reported.size(), errors + 1);
        EXPECT_EQ(reported.back().rfind(error, 0), 0u) << reported.back();
        // The limit matters for the long cases: a text of 80000 opening and 80000 closing brackets
        // must still give a report of fewer than 300 characters.
        EXPECT_LT(reported.back().size(), 300u) << "the report does not write the text out";
    }
};

TEST_F(HostTextRefused, NumbersNoDoubleHoldsAreMalformedTexts) {
    const Refused cases[] = {
        {"the whole text", "1e400", "error: on line 1: number overflow"},
        {"in an array", "[1e400]", "error: on line 1: number overflow"},
        {"negative", "-1e400", "error: on line 1: number overflow"},
        {"as the banner height", bannerWithId("1e400"), "error: on line 1: number overflow"},
        {"on a later line",
         "{\"calling_method_name\":\"returnFromUnity\",\n\"calling_method_params\":\n"
         "{\"bundleid\":1e999}}",
         "error: on line 3: number overflow"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        expectRefused(c.text, c.error);
    }
}

// The object around the brackets counts as well, so the last case is 18 levels deep with only 17
// brackets. Since 15 levels are accepted in the next test, the two tests together hold the bound
// between 15 and 17.
TEST_F(HostTextRefused, NestingPastTheBoundIsRefusedBeforeItIsParsed) {
    const Refused cases[] = {
        // About 160 KB of brackets as the banner height: written out, it would overflow the stack.
        {"deep banner height", bannerWithId(nested(80000, "1")), "error: on line 1: nested deeper"},
        {"deep text alone", nested(80000, ""), "error: on line 1: nested deeper"},
        {"deep on line 2", "{\"a\":\n" + nested(17, "") + "}", "error: on line 2: nested deeper"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        expectRefused(c.text, c.error);
    }
}

// The long string holds 100 brackets, then an escaped quote and one more bracket. Whatever counts
// the depth has to skip strings and must not take the escaped quote for the end of one.
TEST_F(HostTextRefused, BracketsInsideTextsAndShallowNestingAreNotRefused) {
    const std::string bracketsInText = R"({"calling_method_name":"returnFromUnity",)"
                                       R"("calling_method_params":{"bundleid":"10","x":")" +
                                       std::string(100, '[') + R"(\"["}})";
    const std::size_t writes = journalMark();
    device.host().sendRaw(bracketsInText);
    EXPECT_EQ(writesSince(writes), std::vector<std::string>{"video10Viewed=true"});
    // Counted anew after the first message. Fifteen empty brackets are valid JSON but not a
    // message, so they are dropped without a report.
    const std::size_t errors = device.host().errors().size();
    device.host().sendRaw(nested(15, ""));
    EXPECT_EQ(device.host().errors().size(), errors) << "a valid text within the bound";
}

// The array is 12 deep inside two objects, 14 levels in all, so it stays within the bound and
// reaches the check of the height. That check names the type instead of printing the value; a
// string is quoted, but its 100000 characters must be cut to keep the report short.
TEST_F(HostTextRefused, ABannerHeightOfTheWrongTypeIsNamedByItsType) {
    const Refused cases[] = {
        {"array", bannerWithId(nested(12, "1")),
         "returnFromBanner ignored: banner height of type array"},
        {"object", bannerWithId(R"({"h":"100"})"),
         "returnFromBanner ignored: banner height of type object"},
        {"number", bannerWithId("100"), "returnFromBanner ignored: banner height of type number"},
        {"null", bannerWithId("null"), "returnFromBanner ignored: banner height of type null"},
        {"long text", bannerWithId('"' + std::string(100000, 'x') + '"'),
         "returnFromBanner ignored: banner height \"xxxx"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        expectRefused(c.text, c.error);
    }
}

TEST_F(HostTextRefused, TheGamePlaysOnAndTakesAGoodMessageAfterwards) {
    toHub();
    for (const std::string& text :
         {std::string("1e400"), std::string("[1e400]"), bannerWithId(nested(80000, "1"))}) {
        device.host().sendRaw(text);
        // Half a second of play after each refused text, so that harm which shows only in a later
        // frame would still come out here.
        device.advance(0.5);
    }
    EXPECT_EQ(device.sceneClass(), "GamePlaySceneSelection");
    device.host().sendRaw(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"100"}})");
    EXPECT_EQ(settings().getInt("adData"), 100);
    EXPECT_TRUE(settings().getBool("scaleY"));
    // Entering an activity at the end shows that the hub still reacts to the player, not merely
    // that it is still the current scene.
    toActivity("brideDressUp", "GamePlaySceneDressUp");
}

}  // namespace
}  // namespace gametest
