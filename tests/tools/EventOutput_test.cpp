/*
 * Tests how journal entries become output for people and for programs. describeEvent() words the
 * detail of one entry, timelineLine() sets that detail in columns after time, scene and event, and
 * jsonLine() turns the same entry into one JSON object. EventFilter decides by the kind of an
 * event whether it is shown, with splitKinds() and unknownKinds() handling the lists of kinds a
 * user gives.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EventFilter.hpp"
#include "EventLog.hpp"
#include "JsonlWriter.hpp"
#include "TimelinePrinter.hpp"

namespace orvelle {
namespace {

// Time and scene are fixed, so a test gives just what it is about; the expected "  12.350  " and
// "MainMenu" come from here. The fields are a list of pairs and keep their order.
engine::JournalEntry entry(std::string event,
                           std::vector<std::pair<std::string, std::string>> fields) {
    return {12.35, "MainMenu", std::move(event), std::move(fields)};
}

struct Described {
    engine::JournalEntry entry;
    std::string detail;
};
// Lets GoogleTest name a failing case by its event and expected detail; it has to be in the
// namespace of Described to be found.
void PrintTo(const Described& described, std::ostream* out) {
    *out << described.entry.event << " -> " << described.detail;
}

class TimelineDetail : public ::testing::TestWithParam<Described> {};

TEST_P(TimelineDetail, SaysWhatTheEventIsAbout) {
    EXPECT_EQ(describeEvent(GetParam().entry), GetParam().detail);
}

// Known events have their own wording, and an unknown one falls back to its fields as name=value
// in their order. Outcomes are mentioned when they are out of the ordinary: "ok" adds "(failed)"
// if false and nothing if true, and empty "{}" parameters are dropped. An unclaimed touch has
// three wordings: plain, with "caused", and with "changed", which wins when both are present.
INSTANTIATE_TEST_SUITE_P(
    Events, TimelineDetail,
    ::testing::Values(
        Described{entry("message sent", {{"name", "showAd"}, {"params", "{}"}}), "showAd"},
        Described{entry("message sent",
                        {{"name", "loadAdMobBanner"}, {"params", R"({"bundleid":"loadADMob"})"}}),
                  R"(loadAdMobBanner  {"bundleid":"loadADMob"})"},
        Described{entry("setting written", {{"key", "status"}, {"value", "true"}}),
                  "status = true"},
        Described{entry("setting written", {{"key", "s"}, {"value", "1"}, {"saved", "false"}}),
                  "s = 1  (the file could not be written)"},
        Described{entry("music", {{"file", "bg.mp3"}, {"loop", "true"}}), "bg.mp3  (looping)"},
        Described{entry("effect started", {{"file", "sounds/selection.mp3"}, {"loop", "false"}}),
                  "sounds/selection.mp3"},
        Described{entry("effects stopped", {{"cut", ""}}), ""},
        Described{entry("effects stopped", {{"cut", "a.mp3"}}), "cut: a.mp3"},
        Described{entry("photo written", {{"path", "/f/G.png"}, {"ok", "false"}}),
                  "/f/G.png  (failed)"},
        Described{entry("scene released", {{"class", "Splash"}}), "Splash"},
        Described{entry("something new", {{"a", "1"}, {"b", "two"}}), "a=1 b=two"},
        Described{entry("step", {{"line", "12"}, {"text", "tap playBtn"}}),
                  "line 12   tap playBtn"},
        Described{entry("failed", {{"line", "7"}, {"what", "the running scene is Policy"}}),
                  "line 7: the running scene is Policy"},
        Described{entry("touch", {{"at", "480,320"}, {"hit", "playBtn"}, {"outcome", "claimed"}}),
                  "playBtn at 480,320: claimed"},
        Described{entry("touch", {{"at", "1,2"}, {"hit", "bg/lock"}, {"outcome", "unclaimed"}}),
                  "bg/lock at 1,2: not claimed: no move or lift reaches the scene"},
        Described{entry("touch",
                        {{"at", "1,2"}, {"hit", "a"}, {"outcome", "unclaimed"}, {"caused", "3"}}),
                  "a at 1,2: acted on the touch-down (above); moves and the lift pass it by"},
        Described{entry("touch", {{"at", "1,2"},
                                  {"hit", "playBtn"},
                                  {"outcome", "unclaimed"},
                                  {"caused", "9"},
                                  {"changed", "scene"}}),
                  "playBtn at 1,2: changed the scene (above)"},
        Described{entry("touch", {{"at", "1,2"}, {"hit", "lock"}, {"outcome", "refused"}}),
                  "lock at 1,2: refused: touches are off"},
        Described{entry("touch", {{"at", "900,600"}, {"hit", ""}, {"outcome", "missed"}}),
                  "at 900,600: nothing there; not claimed"},
        Described{entry("photo kept", {{"path", "/f/photo-01-Hub.png"}, {"ok", "true"}}),
                  "/f/photo-01-Hub.png"},
        Described{entry("screenshot written", {{"path", "/f/hub.png"}, {"ok", "false"}}),
                  "/f/hub.png  (failed)"}));

TEST(Timeline, AlignsTimeSceneAndEventInColumns) {
    // The time takes eight places with three decimals and two spaces follow, which makes the ten
    // characters compared below. Scene and event names of different lengths must be padded so that
    // the next column starts at the same place in both lines.
    std::string first = timelineLine(entry("message sent", {{"name", "showAd"}, {"params", "{}"}}));
    std::string second = timelineLine(
        {3, "GamePlaySceneSelection", "setting written", {{"key", "status"}, {"value", "true"}}});
    EXPECT_EQ(first.substr(0, 10), "  12.350  ");
    EXPECT_EQ(second.substr(0, 10), "   3.000  ");
    EXPECT_EQ(first.find("showAd"), second.find("status = true"));
    EXPECT_EQ(first.find("message sent"), second.find("setting written"));
}

TEST(Timeline, AnEventWithoutDetailEndsAtItsName) {
    // A missing scene is shown as "-" to keep its column filled, and no padding trails after the
    // event when there is no detail.
    EXPECT_EQ(timelineLine({0.5, "", "scene entered", {}}),
              "   0.500  -                         scene entered");
}

TEST(Timeline, ANodeTreeStandsIndentedUnderItsEvent) {
    // The tree brings its own line breaks. Each of its lines must be indented under the event, or
    // it would look like a new timeline entry.
    std::string line =
        timelineLine(entry("nodes", {{"path", "bg"}, {"tree", "touches are on\nbg  node"}}));
    EXPECT_EQ(line.substr(line.find("nodes")),
              "nodes               bg\n            touches are on\n            bg  node");
}

TEST(Timeline, ColourMarksTheKindOfEventOnlyWhenAskedFor) {
    const auto failed = entry("failed", {{"line", "3"}, {"what", "no"}});
    const auto refused = entry("touch", {{"at", "1,2"}, {"hit", ""}, {"outcome", "refused"}});
    const auto claimed = entry("touch", {{"at", "1,2"}, {"hit", ""}, {"outcome", "claimed"}});
    // The escape character \x1b begins a terminal colour code, so its absence means plain text.
    // Colour is off unless asked for, and even then an ordinary event such as a written setting
    // gets none. The codes come after the time column, whose ten characters stay the same.
    EXPECT_EQ(timelineLine(failed).find('\x1b'), std::string::npos);
    EXPECT_NE(timelineLine(failed, true).find("\x1b[31m"), std::string::npos) << "red";
    EXPECT_NE(timelineLine(refused, true).find("\x1b[33m"), std::string::npos) << "yellow";
    EXPECT_NE(timelineLine(claimed, true).find("\x1b[32m"), std::string::npos) << "green";
    EXPECT_EQ(
        timelineLine(entry("setting written", {{"key", "a"}, {"value", "1"}}), true).find('\x1b'),
        std::string::npos);
    EXPECT_EQ(timelineLine(failed, true).substr(0, 10), "  12.350  ") << "the columns stay plain";
}

TEST(EventFilter, ShowsTheKindsAskedForLessTheHiddenOnes) {
    // An empty filter shows everything.
    EXPECT_TRUE(EventFilter().shows("setting written"));
    // The first list selects and the second takes away, so "message received" is hidden although
    // "message-*" matches it. A hyphen stands for the space in an event's name. Without a star the
    // whole name must match, which is why "step" does not let "steps" through.
    const EventFilter only({"step", "message-*"}, {"message-received"});
    EXPECT_TRUE(only.shows("step"));
    EXPECT_TRUE(only.shows("message sent"));
    EXPECT_FALSE(only.shows("message received"));
    EXPECT_FALSE(only.shows("setting written"));
    EXPECT_FALSE(only.shows("steps"));
    // With nothing selected, every kind passes except the hidden ones. A pattern may also be
    // written with the space itself.
    const EventFilter hide({}, {"setting*", "scene *"});
    EXPECT_FALSE(hide.shows("setting written"));
    EXPECT_FALSE(hide.shows("scene built"));
    EXPECT_TRUE(hide.shows("touch"));
}

TEST(EventFilter, ReadsCommaListsAndNamesKindsThatMatchNothing) {
    // Empty items, from doubled or trailing commas, are dropped rather than passed on as a kind
    // with no name.
    EXPECT_EQ(splitKinds("step,,touch,message-sent,"),
              (std::vector<std::string>{"step", "touch", "message-sent"}));
    EXPECT_TRUE(splitKinds("").empty());
    // A pattern is fine if it matches at least one known kind; those that match none come back in
    // the order given, so that a typing mistake can be pointed out.
    EXPECT_EQ(unknownKinds({"step", "stepz", "message-*", "scene*", "nothing*"}),
              (std::vector<std::string>{"stepz", "nothing*"}));
}

TEST(Jsonl, CarriesTimeSceneEventAndTypedFields) {
    auto line = nlohmann::json::parse(jsonLine(entry(
        "message sent", {{"name", "loadAdMobBanner"}, {"params", R"({"bundleid":"loadADMob"})"}})));
    EXPECT_EQ(line["t"], 12.35);
    EXPECT_EQ(line["scene"], "MainMenu");
    EXPECT_EQ(line["event"], "message sent");
    EXPECT_EQ(line["name"], "loadAdMobBanner");
    // The parameters arrive as text holding JSON and must be nested as an object, not written as a
    // quoted string.
    EXPECT_EQ(line["params"]["bundleid"], "loadADMob");

    auto photo = nlohmann::json::parse(
        jsonLine(entry("photo written", {{"path", "/f/G.png"}, {"ok", "true"}})));
    EXPECT_EQ(photo["ok"], true);
    auto music = nlohmann::json::parse(jsonLine(entry("music volume", {{"volume", "0.5"}})));
    EXPECT_EQ(music["volume"], 0.5);
    auto step =
        nlohmann::json::parse(jsonLine(entry("step", {{"line", "12"}, {"text", "wait 1"}})));
    // The type is checked on its own because the JSON library treats 12 and 12.0 as equal, so the
    // comparison below would accept either.
    EXPECT_TRUE(step["line"].is_number_integer());
    EXPECT_EQ(step["line"], 12);
}

TEST(Jsonl, KeepsTextThatIsNotWhatAFieldUsuallyHolds) {
    // Text that does not parse as the expected type is kept as a plain string, so a damaged
    // message neither stops the output nor loses its content.
    auto line = nlohmann::json::parse(
        jsonLine(entry("message sent", {{"name", "x"}, {"params", "{broken"}})));
    EXPECT_EQ(line["params"], "{broken");
    auto flag = nlohmann::json::parse(jsonLine(entry("music", {{"file", "a"}, {"loop", "maybe"}})));
    EXPECT_EQ(flag["loop"], "maybe");
}

TEST(Jsonl, EachLineIsOneObjectEvenForTextWithNewlines) {
    std::string line = jsonLine(entry("message received", {{"text", "a\nb"}}));
    // The line break inside the text must be written as an escape, since readers of this format
    // take each line as one record. Parsing the line gives the real break back.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(line)["text"], "a\nb");
}

}  // namespace
}  // namespace orvelle
