/*
 * Checks the two lookups that compare the names in a parsed scenario with a list of known ones,
 * one for scene classes and one for nodes. Each row's text goes through parseScenario first, so it
 * must be valid as a scenario and can be wrong only in its names. Both suites share the row type
 * and the helper that judges the optional error.
 */
#include "SceneNames.hpp"

#include <gtest/gtest.h>

#include "ScenarioParser.hpp"

namespace orvelle {
namespace {

const std::vector<std::string> kClasses = {"Policy", "Splash", "MainMenu",
                                           "GamePlaySceneSelection"};

// The message is not looked at when line is 0.
struct Named {
    std::string text;     // the scenario
    int line;             // 0: every name is known
    std::string message;  // part of the error
};
void PrintTo(const Named& named, std::ostream* out) {
    *out << named.text;
}

// The case's scenario, parsed.
Scenario scenarioOf(const Named& named) {
    auto parsed = parseScenario(named.text, "s.play");
    EXPECT_TRUE(std::holds_alternative<Scenario>(parsed));
    // After a failed parse the test goes on with an empty scenario, so the failure is reported
    // without std::get throwing.
    return std::holds_alternative<Scenario>(parsed) ? std::get<Scenario>(parsed) : Scenario{};
}

// No refusal where the case knows every name; else the one it names, with its line.
void expectRefusal(const std::optional<ParseError>& unknown, const Named& named) {
    if (named.line == 0) {
        // The message is evaluated only if the check fails, and then unknown holds a value, so the
        // dereference is sound.
        EXPECT_FALSE(unknown) << unknown->describe();
        return;
    }
    // ASSERT leaves only this helper, which is enough to protect the dereferences below.
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->line, named.line);
    EXPECT_NE(unknown->describe().find(named.message), std::string::npos) << unknown->describe();
}

class SceneNames : public testing::TestWithParam<Named> {};

TEST_P(SceneNames, AClassTheGameLacksIsNamedWithItsLineAndTheNearest) {
    expectRefusal(unknownSceneClass(scenarioOf(GetParam()), kClasses), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SceneNames,
    testing::Values(Named{"launch\nuntil scene MainMenu within 10\nexpect scene Policy\n", 0, ""},
                    Named{"launch\nwait 1\nuntil scene MainMenuu within 600\n", 3,
                          "s.play:3: no scene class 'MainMenuu'; nearest: MainMenu, "},
                    Named{"launch\nexpect scene gameplaysceneselection\n", 2,
                          "nearest: GamePlaySceneSelection"},
                    Named{"launch\nexpect scene Policy\nexpect scene Hub\nuntil scene Nope\n", 3,
                          "no scene class 'Hub'"}));

// Names as the game's scenes and layouts give them, the per-item ones included.
const std::vector<std::string> kNodeNames = {"playBtn",  "bg",          "lock",  "girl",
                                             "faceBone", "dressThumb3", "dummy", "cakeBaseThumb12"};

class NodeNames : public testing::TestWithParam<Named> {};

TEST_P(NodeNames, ANameNoSceneOrLayoutHasIsNamedWithItsLineAndTheNearest) {
    const Scenario scenario = scenarioOf(GetParam());
    // True for the row without errors too: this asks whether the scenario names nodes at all, not
    // whether they exist.
    EXPECT_EQ(namesNodes(scenario), true);
    expectRefusal(unknownNodeName(scenario, kNodeNames), GetParam());
}

// In "bg/lokc@1,1" the offset is dropped and each part of the path is looked up alone, so only
// "lokc" is blamed and the path follows in brackets. Digits at the end get no leeway:
// "dressThumb33" is unknown although "dressThumb3" exists.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, NodeNames,
    testing::Values(
        // Every step that takes a node, with names that exist: paths, offsets, per-item
        // names, the scene's layer, points.
        Named{"launch\ntap playBtn\ntap bg/lock@-3.5,2 within 2\ndown dressThumb3\n"
              "move girl/faceBone\nup\ndrag cakeBaseThumb12 dummy 4\nrub 10,20 girl 3\n"
              "nodes girl\nexpect visible dressThumb3 false\nexpect opacity . 255\n"
              "expect x lock 4 ~1\nexpect picture bg a.png\ntap 480,320\n",
              0, ""},
        Named{"launch\nwait 1\ntap playBtnn\n", 3,
              "s.play:3: no node named 'playBtnn' in any scene or layout; nearest: playBtn"},
        Named{"launch\ndrag dressThumb3 gril\n", 2,
              "'gril' in any scene or layout; nearest: girl,"},
        Named{"launch\nrub dummyy girl 3\n", 2, "no node named 'dummyy'"},
        Named{"launch\ndown bg/lokc@1,1\n", 2, "no node named 'lokc' (in bg/lokc)"},
        Named{"launch\nmove fcaeBone\n", 2, "nearest: faceBone"},
        Named{"launch\nnodes girl/face\n", 2, "no node named 'face' (in girl/face)"},
        Named{"launch\nexpect visible dressThumb33 true\n", 2,
              "'dressThumb33' in any scene or layout; nearest: dressThumb3,"},
        Named{"launch\nexpect scaleX Girl 1\n", 2, "'Girl' in any scene or layout; nearest: girl,"},
        Named{"launch\ntap playBtn\ntap bgg within 5\ntap nope\n", 3, "no node named 'bgg'"}));

// Points, the lone "." and a bare "nodes" do not count as node names.
TEST(NodeNames, AScenarioOfPointsAndScenesNamesNoNode) {
    EXPECT_FALSE(namesNodes(scenarioOf(
        {"launch\ntap 1,2\ndrag 3,4 5,6\nexpect opacity . 9\nnodes\nexpect scene A\n", 0, ""})));
}

}  // namespace
}  // namespace orvelle
