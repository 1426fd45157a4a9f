/*
 * Connects the monkey to the command line and to this particular game. addMonkey() runs before
 * parsing and ties each option to a field of the arguments; runMonkeyCommand() runs after it,
 * builds the MonkeyGame from the game's own scene list and keys, resolves the paths and passes
 * both to monkey(). The same MonkeyArguments object must serve both calls and outlive the parse,
 * as the parser writes into it.
 */
#include "MonkeyCommand.hpp"

#include <iostream>

#include "CliChecks.hpp"
#include "Folders.hpp"
#include "GameScenes.hpp"
#include "app/StartHook.hpp"
#include "services/HostAnswers.hpp"
#include "services/SettingKeys.hpp"

namespace orvelle {

CLI::App* addMonkey(CLI::App& app, MonkeyArguments& args) {
    CLI::App* command = app.add_subcommand(
        "monkey",
        "Play seeded random touches, keys, trips to the background and host messages, and "
        "check after each step that the game holds up");
    MonkeyOptions& options = args.options;
    command->add_option("--seed", options.seed, "The seed: the same one plays the same run")
        ->type_name("N");
    // Zero is accepted and plays only the first launch with its check.
    command->add_option("--events", options.events, "Events to play (default 10000)")
        ->type_name("N")
        ->check(numberIn("events", {.least = 0, .whole = true}));
    // Zero is refused here. Without --events, giving minutes also lifts the default count of
    // events.
    command->add_option("--minutes", options.minutes, "Stop after M minutes of wall time")
        ->type_name("M")
        ->check(numberIn("minutes", {.least = 0, .leastIncluded = false}));
    // This path and the next two are read into plain strings, where empty stands for an option
    // that was not given; runMonkeyCommand() turns them into paths.
    command
        ->add_option("--data", args.data,
                     "Writable folder kept between launches (default: a fresh temporary one)")
        ->type_name("DIR");
    command
        ->add_option("--package", args.package,
                     "Package folder (default: $ORVELLE_PACKAGE, else the one beside this program)")
        ->type_name("DIR");
    command
        ->add_option("--scenario", args.scenario,
                     "Where the replay is written (default monkey-SEED.play; removed when the "
                     "run passes)")
        ->type_name("FILE");
    command->add_flag("--keep-scenario", options.keepScenario, "Keep the replay of a passing run");
    command->add_flag("--every-scene", options.everyScene,
                      "Fail unless every scene of the game was shown");
    command->footer(
        "A failing run prints its seed and leaves the replay, which ends at the failing step: "
        "`orvelle play FILE` plays it again. Exit status: 0 passed, 1 an invariant broke, "
        "2 unusable options.");
    return command;
}

int runMonkeyCommand(MonkeyArguments& args) {
    MonkeyGame game{.startHook = createGameApplication,
                    .hostMessages = {std::string(hostanswers::returnFromBanner),
                                     std::string(hostanswers::returnFromUnity)},
                    .touchGate = std::string(keys::touchState)};
    // check() compares the running scene's class with these names, so a scene absent from this
    // list fails the run as soon as it is shown.
    for (const SceneToBuild& scene : gameScenes()) {
        game.scenes.push_back(scene.sceneClass);
    }
    MonkeyOptions& options = args.options;
    options.package = args.package.empty() ? defaultPackage() : std::filesystem::path(args.package);
    if (!args.data.empty()) {
        options.data = args.data;
    }
    // May be empty, in which case monkey() makes a name from the seed.
    options.scenario = args.scenario;
    return monkey(game, options, std::cout, std::cerr);
}

}  // namespace orvelle
