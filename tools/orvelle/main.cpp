// `orvelle`: plays the game headless on the device harness and checks the package.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "Check.hpp"
#include "CliChecks.hpp"
#include "EventFilter.hpp"
#include "Folders.hpp"
#include "GameScenes.hpp"
#include "MonkeyCommand.hpp"
#include "NodeNames.hpp"
#include "Nodes.hpp"
#include "Play.hpp"
#include "PlayMany.hpp"
#include "app/StartHook.hpp"
#include "window/Window.hpp"

namespace {

// The text starts right after the raw string's opening bracket, so it begins with a line break.
// Quotes, backquotes and backslashes can stand in it as they are, but a closing bracket directly
// followed by a double quote would end the string there.
constexpr const char* kPlayFooter = R"(
Scenario steps, one a line (# starts a comment):
  setting KEY VALUE | settings clear   (before launch: the stored data to start from)
  launch | wait S | until scene NAME [within S] | tap|down TARGET [within S] | move TARGET
  up | cancel
  drag TARGET TARGET [N] | rub TARGET TARGET N | host NAME [key=value ...] | host-raw TEXT
  answer NAME off | answer NAME after S | back | background | foreground
  nodes [PATH] | screenshot FILE   (the node tree; a picture of the screen)
  expect scene NAME | sent NAME [key=value ...] | not-sent NAME | setting KEY VALUE|absent
  expect visible|opacity|x|y|scaleX|scaleY|picture PATH VALUE [~TOL]   (PATH . is the layer)
  expect sound FILE | music FILE|none | volume V | photo
  expect screenshot FILE [~N] [region X,Y,W,H]   (the screen against a stored picture)
FILE of `screenshot` is inside the run's folder (folders made, no '..' nor absolute path);
FILE of `expect screenshot` is beside the scenario, and a mismatch writes FILE.actual.png and
FILE.diff.png (differences in red) in the run's folder. ~N allows N per channel (0 to 255);
a region is in the screen's pixels from its top left corner.
TARGET is x,y in the 960x640 design space, or a node path such as bg/lock (bg/lock@dx,dy: at
that offset from its centre, as a recording writes it); `orvelle nodes
SCENE` shows the names of a scene. A scene class or node name that no scene or layout has is
refused before the launch, with the nearest names. A node must be reachable by the touch
(shown, sized, on screen, under no button); `within S` waits for it. Each touch says what
came of it.
KINDS are event kinds, comma-separated, wildcards allowed: step,touch,message-*,scene-*.
Several scenarios, or a folder of them: each in a fresh data folder, one line each, a summary
and the worst status (--junit FILE: a JUnit XML report).
Exit status: 0 every expect held and the package had no fault; 1 an expect failed, or the
package had a fault (the run goes on over stand-ins); 2 unreadable scenario, no package, a
fault with --strict, or a run that played through but could not write the game's settings
file.)";

constexpr const char* kCheckFooter = R"(
Exit status: 0 the story played through and no packaging fault was found; 1 a fault was
found or the story stopped early; 2 no package at the given folder.)";

constexpr const char* kNodesFooter = R"(
Each line: name, kind, centre on screen (design points), size, visible, opacity, whether a
touch there would reach it and what answers it (touch yes, button | own listener | target;
touch no: decoration where nothing does, or why it cannot land), and the picture of a sprite. A scenario taps a node by the path
of names shown (or the shortest part of it that is unique), e.g. `tap girlBtns/btn3`.
Exit status: 0 printed; 1 the scene did not stay on stage, or the package had a fault (the
tree shows the stand-ins; the faults follow it on the error output); 2 unknown scene or no
package.)";

// Both bounds are inclusive: 16x16 and 8192x8192 pass, 8193x1080 does not. At four bytes a pixel
// the largest screen already makes a frame of 256 MiB.
constexpr int kLeastSide = 16;
constexpr int kMostSide = 8192;

// "WxH" in device pixels, each side from 16 to 8192; says what is wrong otherwise.
std::optional<engine::Size> parseScreen(const std::string& text) {
    // Nine digits at most keep each side under a billion, which fits an int, so std::stoi below
    // cannot overflow and throw. The whole text has to match: a sign, a space or a capital X is
    // refused here, while 0x500 has the right shape and is refused by the range check. The pattern
    // is static because building a std::regex is slow.
    static const std::regex pattern(R"(([0-9]{1,9})x([0-9]{1,9}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        std::cerr << "orvelle: bad --screen '" << text << "' (want WxH, e.g. 1920x1080)\n";
        return std::nullopt;
    }
    const int width = std::stoi(match[1]);
    const int height = std::stoi(match[2]);
    if (width < kLeastSide || height < kLeastSide || width > kMostSide || height > kMostSide) {
        std::cerr << fmt::format(
            "orvelle: bad --screen '{}': each side must be from {} to {} "
            "pixels\n",
            text, kLeastSide, kMostSide);
        return std::nullopt;
    }
    return engine::Size{static_cast<double>(width), static_cast<double>(height)};
}

// `--package DIR`, the same for every command.
void addPackageOption(CLI::App& command, std::string& package) {
    // CLI11 keeps a reference to the string and fills it during the parse, so the string has to
    // live at least that long. Not given, it stays empty, which chosenPackage reads as the default
    // folder.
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

// Colour only for a terminal, and never when NO_COLOR is set to anything.
bool colourFor(int descriptor) {
    // An empty NO_COLOR counts as unset here, so only a value of at least one character turns the
    // colour off. The descriptor is the stream the timeline really goes to, which playOptions
    // works out.
    const char* noColour = std::getenv("NO_COLOR");
    return (noColour == nullptr || *noColour == '\0') && ::isatty(descriptor) == 1;
}

// What `orvelle play` was given, as typed and mostly unchecked. An empty string means the option
// was absent; playOptions turns these into PlayOptions, and runPlay reads the scenarios and the
// report file from here directly.
struct PlayArguments {
    std::vector<std::string> scenarios;
    std::string junit;
    std::string colour = "auto";
    std::string package;
    std::string data;
    std::string screen;
    std::string jsonl;
    std::string audio;
    std::string only;
    std::string hide;
    bool quiet = false;
    bool strict = false;
    bool keep = false;
    bool updateScreenshots = false;
};

// Binds each option to a field of `args`, so `args` must outlive the parse. The command returned
// belongs to `app`; main keeps the pointer to ask whether it was the one parsed.
CLI::App* addPlay(CLI::App& app, PlayArguments& args) {
    CLI::App* play = app.add_subcommand(
        "play", "Play a scenario file, or the built-in story, and print what happens");
    // Bound to a vector, this takes any number of names. None at all is valid too and leaves the
    // vector empty, which means the built-in story.
    play->add_option("SCENARIO", args.scenarios,
                     "Scenario files or folders of them (*.play), - for standard input "
                     "(default: the built-in story). Several are played one after the other, "
                     "each in a fresh data folder, one line each and a summary")
        ->type_name("FILE");
    play->add_option("--junit", args.junit,
                     "Also write a JUnit XML report of the scenarios played to FILE")
        ->type_name("FILE");
    // The check refuses any other word during the parse, so playOptions can treat whatever is
    // neither always nor auto as never.
    play->add_option("--color", args.colour,
                     "Colour the output: auto (on a terminal), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->type_name("WHEN");
    addPackageOption(*play, args.package);
    play->add_option("--data", args.data,
                     "Writable folder kept between runs (default: a fresh temporary one, "
                     "removed at exit unless it holds photos)")
        ->type_name("DIR");
    play->add_option("--screen", args.screen,
                     "Screen size in pixels, 16 to 8192 a side (default 1920x1080)")
        ->type_name("WxH");
    play->add_option("--jsonl", args.jsonl,
                     "Also write every event as one JSON object a line to FILE, ending with a "
                     "result record; - for standard output (the timeline then goes to the "
                     "error output)")
        ->type_name("FILE");
    play->add_option("--audio", args.audio,
                     "Also write the run's whole sound track, mixed as it plays, to FILE as a "
                     "WAV (48 kHz stereo); the same scenario gives the same bytes")
        ->type_name("FILE.wav");
    play->add_option("--only", args.only, "Print only these kinds of event")->type_name("KINDS");
    play->add_option("--hide", args.hide, "Do not print these kinds of event")->type_name("KINDS");
    play->add_flag("--quiet", args.quiet, "Print only failures and the summary");
    play->add_flag("--strict", args.strict, "Stop with status 2 at the first packaging fault");
    play->add_flag("--keep", args.keep, "Keep the temporary folder even without photos");
    play->add_flag("--update-screenshots", args.updateScreenshots,
                   "Write the screen as each `expect screenshot` picture instead of comparing");
    play->footer(kPlayFooter);
    return play;
}

// Warns of filter kinds that name no event the command line knows (a typo hides everything).
void warnOfUnknownKinds(const std::vector<std::string>& kinds, std::string_view option) {
    // Only a warning: the run goes on with the filter as it was given. Each unknown kind gets its
    // own line, with the known kinds listed after it.
    for (const std::string& kind : orvelle::unknownKinds(kinds)) {
        std::cerr << fmt::format("orvelle: {} '{}' matches no event kind (kinds: {})\n", option,
                                 kind, fmt::join(orvelle::knownEventKinds(), ", "));
    }
}

// Turns the words of the command line into the options of a run. It returns nullopt only for a bad
// --screen, which parseScreen has already reported, so the caller adds no message of its own.
std::optional<orvelle::PlayOptions> playOptions(const PlayArguments& args) {
    // The input is a pointer to std::cin, which lives as long as the program, so the options can
    // be passed on freely. It serves a scenario named `-`.
    orvelle::PlayOptions options{.package = chosenPackage(args.package),
                                 .quiet = args.quiet,
                                 .strict = args.strict,
                                 .keep = args.keep,
                                 .updateScreenshots = args.updateScreenshots,
                                 .input = &std::cin};
    // The scene classes and the node names go along with the options so that a scenario naming one
    // that does not exist can be refused before the launch, with the nearest names.
    for (const orvelle::SceneToBuild& scene : orvelle::gameScenes()) {
        options.sceneClasses.push_back(scene.sceneClass);
    }
    // Uses options.package, so the package has to be chosen before this call.
    options.nodeNames =
        orvelle::knownNodeNamesOnce(options.package, orvelle::gameScenes(), createGameApplication);
    // Set for exactly one argument. With none it stays unset, for the built-in story; several, or
    // the files of a folder, are handed to playMany by runPlay as a list of their own.
    if (args.scenarios.size() == 1) {
        options.scenario = args.scenarios.front();
    }
    if (!args.data.empty()) {
        options.data = args.data;
    }
    if (!args.jsonl.empty()) {
        options.jsonl = args.jsonl;
    }
    if (!args.audio.empty()) {
        options.audio = args.audio;
    }
    if (!args.screen.empty()) {
        // An absent --screen skips this block and leaves the default size, so an empty result here
        // can only mean text that was refused.
        options.screen = parseScreen(args.screen);
        if (!options.screen) {
            return std::nullopt;
        }
    }
    // The two lists are kept in variables of their own because the warnings read them before the
    // filter takes them over; after the moves below they must not be used.
    std::vector<std::string> only = orvelle::splitKinds(args.only);
    std::vector<std::string> hide = orvelle::splitKinds(args.hide);
    warnOfUnknownKinds(only, "--only");
    warnOfUnknownKinds(hide, "--hide");
    options.filter = orvelle::EventFilter(std::move(only), std::move(hide));
    // With the JSON lines on standard output the timeline moves to the error output, so that is
    // the stream to ask about colour. With `--jsonl -` sent into a pipe, a timeline still shown on
    // a terminal keeps its colours.
    const bool jsonlToOut = args.jsonl == orvelle::kStandardStream;
    options.colour =
        args.colour == "always" ||
        (args.colour == "auto" && colourFor(jsonlToOut ? STDERR_FILENO : STDOUT_FILENO));
    return options;
}

// Whether the scenarios given are many: more than one, or a folder of them.
bool playsMany(const std::vector<std::string>& scenarios) {
    // The overload with an error code answers false for a path that does not exist, where the
    // other one could throw. A missing file therefore counts as a single scenario and is left for
    // the player to report.
    std::error_code error;
    return scenarios.size() > 1 ||
           (scenarios.size() == 1 && std::filesystem::is_directory(scenarios.front(), error));
}

// Chooses between one run and many. The options are built first, so a bad --screen is reported
// before any clash between the options and the number of scenarios.
int runPlay(const PlayArguments& args) {
    auto options = playOptions(args);
    if (!options) {
        return orvelle::kExitUnreadable;
    }
    if (!playsMany(args.scenarios)) {
        // A report on a single scenario or on the built-in story is refused rather than ignored,
        // so nobody waits for a file that is not written.
        if (!args.junit.empty()) {
            std::cerr << "orvelle play: --junit reports several scenarios, or a folder of them\n";
            return orvelle::kExitUnreadable;
        }
        return orvelle::play(*options, createGameApplication, std::cout, std::cerr);
    }
    // The JSON lines describe one run and end with its result record, so several runs have no
    // place in the one file. The test is on the option being set, which includes `-` for standard
    // output.
    if (options->jsonl) {
        std::cerr << "orvelle play: --jsonl takes one scenario; --junit reports several\n";
        return orvelle::kExitUnreadable;
    }
    // The arguments may mix files and folders. scenarioFiles makes the list to play from them, and
    // playMany gets that list beside the options every scenario shares.
    std::vector<std::filesystem::path> given(args.scenarios.begin(), args.scenarios.end());
    std::optional<std::filesystem::path> junit;
    if (!args.junit.empty()) {
        junit = args.junit;
    }
    return orvelle::playMany(orvelle::scenarioFiles(given), *options, junit, createGameApplication,
                             std::cout, std::cerr);
}

// What `orvelle window` was given, with an empty string for an absent option, as in PlayArguments.
struct WindowArguments {
    std::string package;
    std::string data;
    std::string screen;
    std::string record;
    bool stats = false;
};

// Works like addPlay: the fields of `args` are filled during the parse and the command belongs to
// `app`.
CLI::App* addWindow(CLI::App& app, WindowArguments& args) {
    CLI::App* window = app.add_subcommand(
        "window", "Play the game by hand in a desktop window, printing the timeline");
    addPackageOption(*window, args.package);
    window
        ->add_option("--data", args.data,
                     "Writable folder kept between runs (default: a fresh temporary one)")
        ->type_name("DIR");
    window->add_option("--screen", args.screen, "Screen size in pixels (default 1920x1080)")
        ->type_name("WxH");
    window
        ->add_option("--record", args.record,
                     "Write what was played as a scenario that `orvelle play` replays")
        ->type_name("FILE");
    window->add_flag("--stats", args.stats,
                     "At the end, print how long rendering, uploading and presenting took");
    // This is the place where a player finds the keys, so a change to what a key does in the
    // window needs a change here. The 143 is the shell's usual 128 plus 15, the number of SIGTERM.
    window->footer(
        "The mouse is the finger; Esc or Backspace is the back key; B sends the game to the "
        "background and back; P pauses; F12 pauses and writes the frame shown as a PNG in the "
        "run's folder (--data, else the temporary one); I prints the node under the mouse, T the "
        "tree. The "
        "host's decisions are asked in the title bar and the terminal: 1, 2, 3 or 0 for the "
        "banner's height, C closes an interstitial, W or S for a rewarded video watched or "
        "skipped. Exit status 2 when there is no display (or it goes away), or the window "
        "module is missing; 143 after SIGTERM.");
    return window;
}

// Besides the package this fills in the module file, because the window code is opened at run time
// rather than linked into this program. Options that were not given keep the defaults of
// WindowOptions.
std::optional<orvelle::WindowOptions> windowOptions(const WindowArguments& args) {
    orvelle::WindowOptions options{.package = chosenPackage(args.package),
                                   .module = orvelle::windowModuleFile(),
                                   .stats = args.stats};
    if (!args.data.empty()) {
        options.data = args.data;
    }
    if (!args.record.empty()) {
        options.record = args.record;
    }
    if (!args.screen.empty()) {
        auto screen = parseScreen(args.screen);
        if (!screen) {
            std::cerr << "orvelle: bad --screen '" << args.screen
                      << "' (want WxH, e.g. 1920x1080)\n";
            return std::nullopt;
        }
        options.screen = *screen;
    }
    return options;
}

// What `orvelle nodes` was given. The list flag makes all the other fields irrelevant.
struct NodesArguments {
    std::string scene;
    std::string package;
    std::string screen;
    // The help text of --after repeats this number by hand as (2), so the two have to change
    // together.
    double after = 2;
    bool list = false;
    bool json = false;
};

// SCENE is not marked as required, because --list works without one; runNodes checks for it after
// the parse.
CLI::App* addNodes(CLI::App& app, NodesArguments& args) {
    CLI::App* nodes = app.add_subcommand(
        "nodes", "Build one scene class on its own and print its node tree (--list: the classes)");
    nodes->add_option("SCENE", args.scene, "Scene class, e.g. GamePlaySceneSelection")
        ->type_name("CLASS");
    nodes->add_flag("--list", args.list, "List the scene classes");
    nodes->add_flag("--json", args.json, "Print the tree as one JSON document of node records");
    // The range is checked during the parse, so runNodes gets a time between 0 seconds and an
    // hour.
    nodes->add_option("--after", args.after, "Seconds of game time after the scene arrives (2)")
        ->type_name("S")
        ->check(orvelle::numberIn("seconds", {.least = 0, .most = 3600}));
    nodes->add_option("--screen", args.screen, "Screen size in pixels (default 1920x1080)")
        ->type_name("WxH");
    addPackageOption(*nodes, args.package);
    nodes->footer(kNodesFooter);
    return nodes;
}

// Answers --list at once, then checks the arguments and has the scene built and printed. The scene
// list is fetched once and serves both.
int runNodes(const NodesArguments& args) {
    const auto scenes = orvelle::gameScenes();
    // Comes before the other checks, since listing needs neither a scene nor a screen size. A
    // scene named along with --list is ignored.
    if (args.list) {
        orvelle::listScenes(scenes, std::cout);
        return orvelle::kExitPassed;
    }
    if (args.scene.empty()) {
        std::cerr << "orvelle: nodes needs a scene class (orvelle nodes --list lists them)\n";
        return orvelle::kExitUnreadable;
    }
    orvelle::NodesOptions options{
        .package = chosenPackage(args.package), .sceneClass = args.scene, .after = args.after};
    options.json = args.json;
    // As in playOptions, parseScreen has already said what was wrong, so only the status is left
    // to return.
    if (!args.screen.empty()) {
        options.screen = parseScreen(args.screen);
        if (!options.screen) {
            return orvelle::kExitUnreadable;
        }
    }
    return orvelle::nodes(options, scenes, createGameApplication, std::cout, std::cerr);
}

// The words accepted as a first argument, kept by hand beside the subcommands main adds. A new
// subcommand has to be named here as well, or knownCommand refuses it before CLI11 sees it. The
// word help is no subcommand: helpAsFlag rewrites it.
constexpr const char* kCommands[] = {"play", "check", "nodes", "window", "monkey", "help"};

// CLI11 would call an unknown command an unexpected argument; say what it is instead.
bool knownCommand(int argc, char** argv) {
    // No argument at all, or an option first, is not a command to judge: both are left to the
    // later steps. The count is tested first, so argv[1] is read only when it exists. An empty
    // first argument falls through and is reported as unknown.
    if (argc < 2 || argv[1][0] == '-') {
        return true;
    }
    for (const char* command : kCommands) {
        if (std::string_view(argv[1]) == command) {
            return true;
        }
    }
    std::cerr << fmt::format("orvelle: unknown command '{}' (commands: {}; see orvelle --help)\n",
                             argv[1], fmt::join(kCommands, ", "));
    return false;
}

// An option put before the command it belongs to (`orvelle --quiet play f`), which CLI11
// would only call unexpected: says which command takes it.
bool optionBeforeItsCommand(const CLI::App& app, int argc, char** argv) {
    // Looks only at the options in front of the first word without a dash, since that word is the
    // command and what follows belongs to it.
    for (int i = 1; i < argc && argv[i][0] == '-'; ++i) {
        // Drops a value joined to the option, so `--color=never` is looked up as `--color`.
        // Without an equals sign, find gives npos and substr keeps the whole text.
        const std::string option = std::string(argv[i]).substr(0, std::string(argv[i]).find('='));
        // The program's own options, such as --version, are in their right place here.
        if (app.get_option_no_throw(option)) {
            continue;
        }
        // The empty filter asks for all subcommands. The call without an argument gives those
        // already parsed, and at this point nothing has been.
        for (const CLI::App* command : app.get_subcommands({})) {
            // The first command that has the option is named, in the order main added them, so
            // --package is put down to play. For `--quiet play f` the advice reads `orvelle play
            // --quiet ...`. An option no command has is left for CLI11 to refuse.
            if (command->get_option_no_throw(option)) {
                std::cerr << fmt::format(
                    "orvelle: {} is an option of '{}': put it after the command (orvelle {} {} "
                    "...)\n",
                    option, command->get_name(), command->get_name(), argv[i]);
                return true;
            }
        }
    }
    return false;
}

// `orvelle help [COMMAND]` as `orvelle [COMMAND] --help`.
std::vector<char*> helpAsFlag(int argc, char** argv) {
    // Copies the pointers, not the texts, and leaves out the null that ends argv, so the result
    // has to be passed on with its size.
    std::vector<char*> args(argv, argv + argc);
    // Static because the returned vector points to it after this function is done, and an array
    // because the arguments are pointers to char that is not const.
    static char helpFlag[] = "--help";
    // `orvelle help play` loses its second word and gets the flag at position 2, giving `orvelle
    // play --help`; plain `orvelle help` gets it at position 1. argc is still the count from
    // before the removal, so 3 or more means a command was named.
    if (argc >= 2 && std::string_view(argv[1]) == "help") {
        args.erase(args.begin() + 1);
        args.insert(args.begin() + (argc >= 3 ? 2 : 1), helpFlag);
    }
    return args;
}

}  // namespace

// Sets up all the commands, checks the raw arguments for two common slips, parses, and runs the
// one command chosen. The argument structures are locals here because CLI11 writes into them
// during the parse and the commands read them afterwards.
int main(int argc, char** argv) {
    // A photo is two 8 MB buffers (the screen drawn, the picture read back for its preview).
    // Blocks that large come straight from the system and go back to it when freed; left to
    // itself, the allocator raises this bound after the first and keeps them in its heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    CLI::App app{
        "orvelle: plays the game headless on the device harness, prints a timeline of "
        "what a player and the host would see, writes its photos, and checks that the "
        "package holds everything the game asks for."};
    app.set_version_flag("--version", std::string("orvelle ") + ORVELLE_VERSION);
    // Demands exactly one command, which is what lets the end of main take `check` for granted
    // once the others are ruled out.
    app.require_subcommand(1);
    app.footer(
        "`orvelle play --help` lists the scenario steps; `orvelle nodes SCENE` shows what there "
        "is to tap. Exit status: 0 passed, 1 an expect failed, 2 unreadable input (or a "
        "packaging fault with --strict).");
    PlayArguments playArgs;
    CLI::App* play = addPlay(app, playArgs);
    WindowArguments windowArgs;
    CLI::App* window = addWindow(app, windowArgs);
    std::string checkPackage;
    CLI::App* check = app.add_subcommand(
        "check",
        "Play the built-in story, build every scene and list every packaging fault "
        "(exit 0 only when there is none)");
    addPackageOption(*check, checkPackage);
    bool checkJson = false;
    check->add_flag("--json", checkJson, "Print the findings as one JSON document");
    check->footer(kCheckFooter);
    NodesArguments nodesArgs;
    CLI::App* nodes = addNodes(app, nodesArgs);
    orvelle::MonkeyArguments monkeyArgs;
    CLI::App* monkey = orvelle::addMonkey(app, monkeyArgs);
    // Both checks need the subcommands above to be in place and see the arguments as typed, before
    // help is rewritten. Each prints its own message, and the second is skipped when the first has
    // failed, so one mistake gives one message.
    if (!knownCommand(argc, argv) || optionBeforeItsCommand(app, argc, argv)) {
        return orvelle::kExitUnreadable;
    }
    std::vector<char*> args = helpAsFlag(argc, argv);
    try {
        app.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version; exit then prints the text and gives 0. Real
        // errors have various nonzero codes of its own, which are all turned into the single
        // status the help promises for unreadable input.
        int status = app.exit(error);
        return status == 0 ? 0 : orvelle::kExitUnreadable;
    }

    if (play->parsed()) {
        return runPlay(playArgs);
    }
    if (monkey->parsed()) {
        return orvelle::runMonkeyCommand(monkeyArgs);
    }
    if (window->parsed()) {
        auto options = windowOptions(windowArgs);
        // Empty options mean a bad --screen that has already been reported, so no window is
        // opened.
        return options ? orvelle::runWindow(*options, createGameApplication, std::cout, std::cerr)
                       : orvelle::kExitUnreadable;
    }
    if (nodes->parsed()) {
        return runNodes(nodesArgs);
    }
    (void)check;
    // Only `check` gets this far: one command is required, and the four others have returned
    // above.
    orvelle::CheckOptions options{
        .package = chosenPackage(checkPackage), .scenes = orvelle::gameScenes(), .json = checkJson};
    return orvelle::check(options, createGameApplication, std::cout, std::cerr);
}
