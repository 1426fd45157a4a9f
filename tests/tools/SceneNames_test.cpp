#include "SceneNames.hpp"

#include <gtest/gtest.h>

#include "ScenarioParser.hpp"

namespace orvelle {
namespace {

const std::vector<std::string> kClasses = {"Policy", "Splash", "MainMenu",
                                           "GamePlaySceneSelection"};

struct Named {
    std::string text;     // the scenario
    int line;             // 0: every name is known
    std::string message;  // part of the error
};
void PrintTo(const Named& named, std::ostream* out) {
    *out << named.text;
}

class SceneNames : public testing::TestWithParam<Named> {};

TEST_P(SceneNames, AClassTheGameLacksIsNamedWithItsLineAndTheNearest) {
    auto parsed = parseScenario(GetParam().text, "s.play");
    ASSERT_TRUE(std::holds_alternative<Scenario>(parsed));
    auto unknown = unknownSceneClass(std::get<Scenario>(parsed), kClasses);
    if (GetParam().line == 0) {
        EXPECT_FALSE(unknown) << unknown->describe();
        return;
    }
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->line, GetParam().line);
    EXPECT_NE(unknown->describe().find(GetParam().message), std::string::npos)
        << unknown->describe();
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

}  // namespace
}  // namespace orvelle
