// `orvelle`: plays the game headless on the device harness and checks the package.
#include <iostream>
#include <regex>
#include <string>

#include <CLI/CLI.hpp>

#include "Check.hpp"
#include "Folders.hpp"
#include "GameScenes.hpp"
#include "MonkeyCommand.hpp"
#include "Play.hpp"
#include "app/StartHook.hpp"

namespace {

constexpr const char* kPlayFooter = R"(
Scenario steps, one a line (# starts a comment):
  launch | wait S | until scene NAME [within S] | tap|down|move TARGET | up | cancel
  drag TARGET TARGET [N] | rub TARGET TARGET N | host NAME [key=value ...] | host-raw TEXT
  answer NAME off | answer NAME after S | back | background | foreground
  expect scene NAME | sent NAME [key=value ...] | not-sent NAME | setting KEY VALUE
  expect visible|opacity|x|y|scaleX|scaleY|picture PATH VALUE [~TOL]   (PATH . is the layer)
  expect sound FILE | music FILE|none | volume V | photo
TARGET is x,y in the 960x640 design space, or a node path such as bg/lock.
Exit status: 0 every expect held; 1 one failed; 2 unreadable scenario, or a fault with --strict.)";

// "WxH" in device pixels.
std::optional<engine::Size> parseScreen(const std::string& text) {
    static const std::regex pattern(R"(([1-9][0-9]{0,4})x([1-9][0-9]{0,4}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    return engine::Size{std::stod(match[1]), std::stod(match[2])};
}

// `--package DIR`, the same for every command.
void addPackageOption(CLI::App& command, std::string& package) {
    command
        .add_option("--package", package,
                    "Package folder (default: $ORVELLE_PACKAGE, else ../share/orvelle/package "
                    "beside this program)")
        ->type_name("DIR");
}

// The package a command was given, or the default one.
std::filesystem::path chosenPackage(const std::string& package) {
    return package.empty() ? orvelle::defaultPackage() : std::filesystem::path(package);
}

struct PlayArguments {
    std::string scenario;
    std::string package;
    std::string data;
    std::string screen;
    std::string jsonl;
    bool quiet = false;
    bool strict = false;
};

CLI::App* addPlay(CLI::App& app, PlayArguments& args) {
    CLI::App* play = app.add_subcommand(
        "play", "Play a scenario file, or the built-in story, and print what happens");
    play->add_option("SCENARIO", args.scenario, "Scenario file (default: the built-in story)")
        ->type_name("FILE");
    addPackageOption(*play, args.package);
    play->add_option(
            "--data", args.data,
            "Writable folder kept between runs (default: a fresh temporary one, named at the end)")
        ->type_name("DIR");
    play->add_option("--screen", args.screen, "Screen size in pixels (default 1920x1080)")
        ->type_name("WxH");
    play->add_option("--jsonl", args.jsonl,
                     "Also write every event as one JSON object a line to FILE")
        ->type_name("FILE");
    play->add_flag("--quiet", args.quiet, "Print only failures and the summary");
    play->add_flag("--strict", args.strict, "Stop with status 2 at the first packaging fault");
    play->footer(kPlayFooter);
    return play;
}

std::optional<orvelle::PlayOptions> playOptions(const PlayArguments& args) {
    orvelle::PlayOptions options{
        .package = chosenPackage(args.package), .quiet = args.quiet, .strict = args.strict};
    if (!args.scenario.empty()) {
        options.scenario = args.scenario;
    }
    if (!args.data.empty()) {
        options.data = args.data;
    }
    if (!args.jsonl.empty()) {
        options.jsonl = args.jsonl;
    }
    if (!args.screen.empty()) {
        options.screen = parseScreen(args.screen);
        if (!options.screen) {
            std::cerr << "orvelle: bad --screen '" << args.screen
                      << "' (want WxH, e.g. 1920x1080)\n";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "orvelle: plays the game headless on the device harness, prints a timeline of "
        "what a player and the host would see, writes its photos, and checks that the "
        "package holds everything the game asks for."};
    app.set_version_flag("--version", std::string("orvelle ") + ORVELLE_VERSION);
    app.require_subcommand(1);
    app.footer(
        "`orvelle play --help` lists the scenario steps. Exit status: 0 passed, 1 an expect "
        "failed, 2 unreadable input (or a packaging fault with --strict).");
    PlayArguments playArgs;
    CLI::App* play = addPlay(app, playArgs);
    std::string checkPackage;
    CLI::App* check = app.add_subcommand(
        "check",
        "Play the built-in story, build every scene and list every packaging fault "
        "(exit 0 only when there is none)");
    addPackageOption(*check, checkPackage);
    orvelle::MonkeyArguments monkeyArgs;
    CLI::App* monkey = orvelle::addMonkey(app, monkeyArgs);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int status = app.exit(error);
        return status == 0 ? 0 : orvelle::kExitUnreadable;
    }

    if (play->parsed()) {
        auto options = playOptions(playArgs);
        return options ? orvelle::play(*options, createGameApplication, std::cout, std::cerr)
                       : orvelle::kExitUnreadable;
    }
    if (monkey->parsed()) {
        return orvelle::runMonkeyCommand(monkeyArgs);
    }
    orvelle::CheckOptions options{.package = chosenPackage(checkPackage),
                                  .scenes = orvelle::gameScenes()};
    return orvelle::check(options, createGameApplication, std::cout, std::cerr);
}
