#include "ScenarioParser.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace orvelle {
namespace {

using engine::Vec2;

// Parses one step after a launch, so that every step is allowed.
Action parseOne(const std::string& line) {
    // The launch takes index 0 and the step under test index 1, so a good read gives exactly two
    // steps.
    ParseOutcome outcome = parseScenario("launch\n" + line + "\n", "t.play");
    const auto* error = std::get_if<ParseError>(&outcome);
    // EXPECT, not ASSERT: GoogleTest's ASSERT macros return without a value, so they do not
    // compile in a function that returns an Action.
    EXPECT_EQ(error, nullptr) << (error ? error->describe() : "");
    const auto* scenario = std::get_if<Scenario>(&outcome);
    // This also catches a line that reads as no step, such as a bare comment, or as several,
    // before steps[1] is touched. The Launch returned here is a filler that no row of GoodLines
    // expects, so the caller's comparison fails too instead of passing by accident.
    if (!scenario || scenario->steps.size() != 2) {
        ADD_FAILURE() << "no single step read from: " << line;
        return step::Launch{};
    }
    return scenario->steps[1].action;
}

// Test names show a case on one line.
std::string oneLine(std::string text) {
    // Each search resumes where the last replacement began. That ends because " | " holds no line
    // break itself: "a\nb" becomes "a | b" and the next find returns npos.
    for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, " | ");
    }
    return text;
}

// One step's text, without the launch and the final line break that parseOne adds, and the action
// it must give.
struct GoodLine {
    std::string text;
    Action expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodLine. Without it a case would be shown as the raw bytes of the struct.
void PrintTo(const GoodLine& line, std::ostream* out) {
    *out << oneLine(line.text);
}

class GoodLines : public testing::TestWithParam<GoodLine> {};

// Whole actions are compared, so a row also pins the fields its text leaves out, not just the ones
// it spells.
TEST_P(GoodLines, ReadAsTheStepTheyName) {
    EXPECT_EQ(parseOne(GetParam().text), GetParam().expected) << GetParam().text;
}

// Several rows pin defaults: "until scene MainMenu" waits up to 30, and "drag a 10,20" makes 10
// moves. "down lock within 0" must give 0.0, which differs from giving no limit at all. The offset
// in "playBtn@-2.5,3.25" stays inside the target's string. A bare "absent" sets the flag of
// ExpectSetting besides keeping the word. For ExpectProperty, visible and picture fill the text
// and leave the number 0, while x and scaleY do the reverse. The tolerance and region of a
// screenshot may come in either order.
INSTANTIATE_TEST_SUITE_P(
    Steps, GoodLines,
    testing::Values(
        GoodLine{"wait 0.5", step::Wait{0.5}},
        GoodLine{"until scene MainMenu", step::UntilScene{"MainMenu", 30}},
        GoodLine{"until scene Splash within 2.5", step::UntilScene{"Splash", 2.5}},
        GoodLine{"tap 480,320", step::Tap{Vec2{480, 320}}},
        GoodLine{"tap -10.5,+3", step::Tap{Vec2{-10.5, 3}}},
        GoodLine{"tap girlBtns/btn3", step::Tap{std::string("girlBtns/btn3")}},
        GoodLine{"down bg/lock", step::Down{std::string("bg/lock")}},
        GoodLine{"tap itemsGrid/dressThumb3 within 2",
                 step::Tap{std::string("itemsGrid/dressThumb3"), 2.0}},
        GoodLine{"down lock within 0", step::Down{std::string("lock"), 0.0}},
        GoodLine{"down playBtn@-2.5,3.25  # at 717.5,275.47",
                 step::Down{std::string("playBtn@-2.5,3.25")}},
        GoodLine{"move 1,2", step::Move{Vec2{1, 2}}}, GoodLine{"up", step::Up{}},
        GoodLine{"cancel", step::Cancel{}},
        GoodLine{"drag a 10,20", step::Drag{std::string("a"), Vec2{10, 20}, 10}},
        GoodLine{"drag a b 3", step::Drag{std::string("a"), std::string("b"), 3}},
        GoodLine{"rub brush lips 12", step::Rub{std::string("brush"), std::string("lips"), 12}},
        GoodLine{"host returnFromUnity bundleid=10",
                 step::HostMessage{"returnFromUnity", {{"bundleid", "10"}}}},
        GoodLine{"host ping", step::HostMessage{"ping", {}}},
        GoodLine{"host note text=\"a b\"", step::HostMessage{"note", {{"text", "a b"}}}},
        GoodLine{"answer callUnityAd10 off", step::Answer{"callUnityAd10", std::nullopt}},
        GoodLine{"answer loadAdMobBanner after 2", step::Answer{"loadAdMobBanner", 2.0}},
        GoodLine{"back", step::Back{}}, GoodLine{"background", step::Background{}},
        GoodLine{"foreground", step::Foreground{}},
        GoodLine{"expect scene Policy", step::ExpectScene{"Policy"}},
        GoodLine{"expect sent loadAdMobBanner bundleid=loadADMob",
                 step::ExpectSent{"loadAdMobBanner", {{"bundleid", "loadADMob"}}}},
        GoodLine{"expect not-sent callUnityAd10", step::ExpectNotSent{"callUnityAd10"}},
        GoodLine{"expect setting rulesMetaResponce NULL",
                 step::ExpectSetting{"rulesMetaResponce", "NULL"}},
        GoodLine{"expect setting title \"two words\"", step::ExpectSetting{"title", "two words"}},
        GoodLine{"expect setting video10Viewed absent",
                 step::ExpectSetting{"video10Viewed", "absent", true}},
        GoodLine{
            "expect visible bg/lock false",
            step::ExpectProperty{step::Property::Visible, "bg/lock", "false", 0, std::nullopt}},
        GoodLine{"expect x . 480 ~0.5", step::ExpectProperty{step::Property::X, ".", "", 480, 0.5}},
        GoodLine{"expect scaleY . 0.907407",
                 step::ExpectProperty{step::Property::ScaleY, ".", "", 0.907407, std::nullopt}},
        GoodLine{"expect picture girl/dress dressUp/dress/3.png",
                 step::ExpectProperty{step::Property::Picture, "girl/dress", "dressUp/dress/3.png",
                                      0, std::nullopt}},
        GoodLine{"expect sound sounds/selection.mp3", step::ExpectSound{"sounds/selection.mp3"}},
        GoodLine{"expect music bg.mp3", step::ExpectMusic{"bg.mp3"}},
        GoodLine{"expect music none", step::ExpectMusic{std::nullopt}},
        GoodLine{"expect volume 0", step::ExpectVolume{0}},
        GoodLine{"expect photo   # after the camera", step::ExpectPhoto{}},
        GoodLine{"  tap 1,2\t# trailing comment", step::Tap{Vec2{1, 2}}},
        GoodLine{"nodes", step::Nodes{}},
        GoodLine{"nodes girl/faceBone", step::Nodes{"girl/faceBone"}},
        GoodLine{"screenshot hub.png", step::Screenshot{"hub.png"}},
        GoodLine{"screenshot shots/hub.png", step::Screenshot{"shots/hub.png"}},
        GoodLine{"expect screenshot golden/hub.png", step::ExpectScreenshot{"golden/hub.png"}},
        GoodLine{"expect screenshot a.png ~3 region 0,10,20,30",
                 step::ExpectScreenshot{"a.png", 3, PixelRegion{0, 10, 20, 30}}},
        GoodLine{"expect screenshot a.png region 1,2,3,4 ~255",
                 step::ExpectScreenshot{"a.png", 255, PixelRegion{1, 2, 3, 4}}},
        GoodLine{"screenshot \"the hub.png\"", step::Screenshot{"the hub.png"}}));

// Unlike GoodLine, the text brings its own launch or leaves it out, so the expected line counts
// from the true start of the text and the missing launch can itself be tested.
struct BadLine {
    std::string text;    // the scenario's whole text
    int line;            // the line the error names
    std::string reason;  // part of the message
};
void PrintTo(const BadLine& line, std::ostream* out) {
    *out << oneLine(line.text);
}

class BadLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadLines, StopTheReadWithFileLineAndReason) {
    ParseOutcome outcome = parseScenario(GetParam().text, "bad.play");
    const auto* error = std::get_if<ParseError>(&outcome);
    // ASSERT leaves the test here, because the checks below dereference the error.
    ASSERT_NE(error, nullptr) << GetParam().text;
    EXPECT_EQ(error->line, GetParam().line);
    // Only a part of the message is compared, so its other wording can change without touching the
    // table.
    EXPECT_NE(error->message.find(GetParam().reason), std::string::npos) << error->message;
    EXPECT_EQ(error->describe().rfind("bad.play:" + std::to_string(GetParam().line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadLines,
    testing::Values(BadLine{"launch\n\n# note\ntapp 1,2\n", 4, "unknown step 'tapp'"},
                    BadLine{"launch\nwait soon\n", 2, "bad number 'soon'"},
                    BadLine{"launch\nwait -1\n", 2, "must not be negative"},
                    BadLine{"launch\nwait\n", 2, "missing seconds"},
                    BadLine{"launch\ntap 12,\n", 2, "bad point '12,'"},
                    BadLine{"launch\ntap a//b\n", 2, "bad node path"},
                    BadLine{"launch\ntap a b\n", 2, "unexpected 'b'"},
                    BadLine{"launch\ndrag a b 0\n", 2, "from 1 to 10000"},
                    BadLine{"launch\nrub a b 10001\n", 2, "from 1 to 10000"},
                    BadLine{"launch\nwait 1e9\n", 2, "at most 3600"},
                    BadLine{"launch\nuntil scene A within 3601\n", 2, "at most 3600"},
                    BadLine{"launch\ndrag a b 2.5\n", 2, "bad number '2.5'"},
                    BadLine{"launch\nrub a b\n", 2, "missing moves"},
                    BadLine{"launch\nuntil menu MainMenu\n", 2, "unknown condition 'menu'"},
                    BadLine{"launch\nuntil scene MainMenu in 3\n", 2, "want within S"},
                    BadLine{"launch\nhost returnFromUnity 10\n", 2, "bad parameter '10'"},
                    BadLine{"answer callUnityAd10 never\n", 1, "want off or after S"},
                    BadLine{"launch\nexpect scenery Policy\n", 2, "unknown expectation 'scenery'"},
                    BadLine{"launch\nexpect visible lock maybe\n", 2, "want true or false"},
                    BadLine{"launch\nexpect x lock 3 0.5\n", 2, "bad tolerance '0.5'"},
                    BadLine{"launch\nexpect picture lock a.png ~1\n", 2, "bad tolerance"},
                    BadLine{"launch\nexpect setting key\n", 2, "missing value"},
                    BadLine{"launch\nexpect photo now\n", 2, "unexpected 'now'"},
                    BadLine{"launch\nexpect setting title \"open\n", 2, "unclosed quote"},
                    BadLine{"# starts without launching\ntap 1,2\n", 2, "needs a launched game"},
                    BadLine{"launch\nnodes a//b\n", 2, "bad node path 'a//b'"},
                    BadLine{"launch\nnodes a b\n", 2, "unexpected 'b'"},
                    BadLine{"launch\nscreenshot\n", 2, "missing file"},
                    BadLine{"nodes\n", 1, "needs a launched game"},
                    BadLine{"launch\ntap a in 2\n", 2, "unexpected 'in' (want within S)"},
                    BadLine{"launch\ntap a@1\n", 2, "bad offset in 'a@1'"},
                    BadLine{"launch\nmove a//b@1,2\n", 2, "bad node path 'a//b'"},
                    BadLine{"launch\nsetting dress 3\n", 2, "put it before the first 'launch'"},
                    BadLine{"launch\nscreenshot ../a.png\n", 2, "without '..'"},
                    BadLine{"launch\nscreenshot shots/../../a.png\n", 2, "without '..'"},
                    BadLine{"launch\nscreenshot /tmp/a.png\n", 2, "inside the run folder"},
                    BadLine{"launch\nexpect screenshot a.png ~256\n", 2, "N from 0 to 255"},
                    BadLine{"launch\nexpect screenshot a.png ~x\n", 2, "bad tolerance '~x'"},
                    BadLine{"launch\nexpect screenshot a.png region 1,2,3\n", 2,
                            "bad region '1,2,3'"},
                    BadLine{"launch\nexpect screenshot a.png region 1,2,0,4\n", 2, "bad region"},
                    BadLine{"launch\nexpect screenshot a.png 3\n", 2, "unexpected '3'"},
                    BadLine{"settings wipe\nlaunch\n", 1, "unknown 'wipe' (want clear)"},
                    BadLine{"setting dress\nlaunch\n", 1, "missing value"},
                    BadLine{"launch\ndown a within\n", 2, "missing seconds"},
                    BadLine{"launch\ntap a within 4000\n", 2, "at most 3600"}));

// Holds no line number, since the test expects 0 for every row.
struct BadWhole {
    std::string text;
    std::string reason;
};
void PrintTo(const BadWhole& whole, std::ostream* out) {
    *out << oneLine(whole.text);
}

class BadWholes : public testing::TestWithParam<BadWhole> {};

TEST_P(BadWholes, AreAnErrorOfTheFileAsAWhole) {
    ParseOutcome outcome = parseScenario(GetParam().text, "w.play");
    const auto* error = std::get_if<ParseError>(&outcome);
    ASSERT_NE(error, nullptr) << GetParam().text;
    EXPECT_EQ(error->line, 0);
    EXPECT_EQ(error->describe(), "w.play: " + error->message);
    EXPECT_NE(error->message.find(GetParam().reason), std::string::npos) << error->message;
}

// A lone byte order mark, or nothing but notes and blank lines, counts as empty. The last row is
// valid line by line, because an answer may stand before the launch, so only a check after the
// last line can refuse it.
INSTANTIATE_TEST_SUITE_P(Errors, BadWholes,
                         testing::Values(BadWhole{"", "the scenario is empty"},
                                         BadWhole{"\xEF\xBB\xBF", "the scenario is empty"},
                                         BadWhole{"# a note\n\n   \n", "the scenario is empty"},
                                         BadWhole{"answer showAd off\n",
                                                  "never launches the game: add 'launch'"}));

TEST(ScenarioParser, SkipsALeadingByteOrderMarkOnly) {
    // A hex escape in C++ takes as many hex digits as follow it. "launch" and "wait" are fine
    // after \xBF, but a step such as "back" would lose its first letters to the escape unless the
    // literal is split.
    auto outcome = parseScenario("\xEF\xBB\xBFlaunch\nwait 1\n", "b.play");
    ASSERT_TRUE(std::holds_alternative<Scenario>(outcome));
    EXPECT_EQ(std::get<Scenario>(outcome).steps.front().action, Action(step::Launch{}));
    // The same three bytes at the start of a later line are not skipped and make that line an
    // error.
    auto later = parseScenario("launch\n\xEF\xBB\xBFwait 1\n", "b.play");
    ASSERT_TRUE(std::holds_alternative<ParseError>(later));
    EXPECT_EQ(std::get<ParseError>(later).line, 2);
}

TEST(ScenarioParser, ReadsAStreamUnderTheNameItIsGiven) {
    std::istringstream in("launch\nwait x\n");
    auto outcome = readScenario(in, "<stdin>");
    // std::get throws if the text was read as a Scenario, which GoogleTest reports as a failure.
    // The prefix test leaves room for text after the reason.
    EXPECT_EQ(std::get<ParseError>(outcome).describe().rfind("<stdin>:2: bad number 'x'", 0), 0u);
}

TEST(ScenarioParser, AFolderIsNotAScenario) {
    // On Linux a file stream can open a folder and then fail to read from it, so without a reason
    // of its own a folder could pass for an empty scenario.
    auto outcome = loadScenario(testing::TempDir());
    const auto& error = std::get<ParseError>(outcome);
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.message.find("is a folder"), std::string::npos) << error.message;
}

TEST(ScenarioParser, ErrorsCarryTheStepsUsage) {
    // The same text stands in BadLines for its reason, "missing moves"; here the usage must be in
    // that message as well.
    auto outcome = parseScenario("launch\nrub a b\n", "x.play");
    EXPECT_NE(std::get<ParseError>(outcome).message.find("usage: rub TARGET TARGET N"),
              std::string::npos);
}

TEST(ScenarioParser, KeepsLineNumbersAndSourcesOfEveryStep) {
    auto outcome = parseScenario(
        "# intro\nanswer callUnityAd10 off\n\nlaunch\r\n  wait 1  # a second\n", "s.play");
    const auto& scenario = std::get<Scenario>(outcome);
    ASSERT_EQ(scenario.steps.size(), 3u);
    EXPECT_EQ(scenario.file, "s.play");
    EXPECT_EQ(scenario.steps[0].line, 2);
    EXPECT_EQ(scenario.steps[1].line, 4);
    EXPECT_EQ(scenario.steps[2].line, 5);
    // The source is kept without the indent and the trailing comment.
    EXPECT_EQ(scenario.steps[2].source, "wait 1");
}

TEST(ScenarioParser, HostRawKeepsTheRestOfItsLineExactly) {
    // In other steps a # after a space starts a comment and quotes are taken off. Here both must
    // survive, along with the unclosed brace, so that a scenario can send the host malformed text.
    auto outcome = parseScenario("launch\nhost-raw {\"calling_method_name\": #broken\n", "r.play");
    const auto& scenario = std::get<Scenario>(outcome);
    ASSERT_EQ(scenario.steps.size(), 2u);
    EXPECT_EQ(scenario.steps[1].action, Action(step::HostRaw{"{\"calling_method_name\": #broken"}));
}

TEST(ScenarioParser, AMissingFileIsAnErrorAtLineZero) {
    // The failure comes back as a ParseError that carries the path as given, in the same form as
    // an error in the text.
    auto outcome = loadScenario("/nonexistent/nothing.play");
    const auto& error = std::get<ParseError>(outcome);
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.file, "/nonexistent/nothing.play");
}

}  // namespace
}  // namespace orvelle
