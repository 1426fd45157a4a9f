/*
 * Plays a list of scenarios one after the other and sums up how they went. The names given are
 * first turned into a flat list of files, and a file's place in that list also numbers its data
 * folder. Each play runs with its own copy of the options and leaves one record holding its report
 * and its captured text. The result lines, the counts, the JUnit report and the exit status are
 * all worked out from these records, so they agree with each other.
 */
#include "PlayMany.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <fmt/color.h>
#include <fmt/format.h>
#include <tinyxml2.h>

#include "Tokens.hpp"

namespace orvelle {

namespace {

namespace fs = std::filesystem;

struct Played {
    fs::path scenario;
    PlayReport report;
    std::string timeline;  // what the play printed
};

std::string_view verdict(int status) {
    switch (status) {
        case kExitPassed:
            return "passed";
        case kExitFailed:
            return "FAILED";
        default:  // unreadable, or stopped at a packaging fault under --strict
            return "ERROR";
    }
}

// "passed  a.play  (27 s of game time)", or the verdict with what went wrong.
std::string resultLine(const Played& played, bool colour) {
    const std::string word(verdict(played.report.status));
    const auto hue =
        played.report.status == kExitPassed ? fmt::terminal_color::green : fmt::terminal_color::red;
    // The padding to ten columns is inside the coloured text, so the escape codes do not count
    // towards the width and the paths line up with or without colour.
    const std::string shown =
        colour ? fmt::format(fmt::fg(hue), "{:<10}", word) : fmt::format("{:<10}", word);
    if (played.report.status == kExitPassed) {
        return fmt::format("{}  {}  ({} s of game time)", shown, played.scenario.string(),
                           formatNumber(played.report.gameSeconds));
    }
    // A failure's message starts with the file and line already.
    return fmt::format("{}  {}", shown, played.report.message);
}

// A fresh folder for the n-th scenario below the given data folder.
std::optional<fs::path> dataFolderFor(const PlayOptions& options, std::size_t index,
                                      const fs::path& scenario) {
    if (!options.data) {
        return std::nullopt;
    }
    // The number keeps scenarios with the same file name apart: "a/start.play" first and
    // "b/start.play" second get "001-start" and "002-start".
    const fs::path folder =
        *options.data / fmt::format("{:03}-{}", index + 1, scenario.stem().string());
    std::error_code ignored;
    // Whatever an earlier run left under this name is deleted, so that its files cannot influence
    // this play. The folder itself is not created here.
    fs::remove_all(folder, ignored);
    return folder;
}

// Runs one scenario on a copy of the options, so that nothing set here carries over to the next
// play. The outcome is read from the report, not from what play returns.
Played playOne(const fs::path& scenario, std::size_t index, const PlayOptions& options,
               engine::StartHook startHook) {
    Played played{.scenario = scenario, .report = {}, .timeline = {}};
    PlayOptions one = options;
    one.scenario = scenario;
    one.data = dataFolderFor(options, index, scenario);
    // The captured text goes into the XML report, where the escape character of a colour code is
    // not allowed.
    one.colour = false;
    // The play fills in the report through this pointer, so `played` has to outlive the call.
    one.report = &played.report;
    one.jsonl.reset();
    std::ostringstream text;
    // Output and errors go to the same stream, which keeps them in the order they were written.
    play(one, startHook, text, text);
    played.timeline = text.str();
    return played;
}

long countWith(const std::vector<Played>& plays, int status) {
    return static_cast<long>(std::count_if(plays.begin(), plays.end(), [status](const Played& p) {
        return p.report.status == status;
    }));
}

bool writeJUnit(const fs::path& file, const std::vector<Played>& plays, std::ostream& err) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* suites = document.NewElement("testsuites");
    document.InsertEndChild(suites);
    tinyxml2::XMLElement* suite = suites->InsertNewChildElement("testsuite");
    suite->SetAttribute("name", "orvelle play");
    const auto all = static_cast<int64_t>(plays.size());
    suite->SetAttribute("tests", all);
    // Passed, failed and error add up to the number of tests: whatever neither passed nor failed
    // is an error. Of 5 plays with 3 passed and 1 failed, 1 is an error.
    suite->SetAttribute("failures", static_cast<int64_t>(countWith(plays, kExitFailed)));
    suite->SetAttribute("errors",
                        all - countWith(plays, kExitPassed) - countWith(plays, kExitFailed));
    for (const Played& played : plays) {
        tinyxml2::XMLElement* test = suite->InsertNewChildElement("testcase");
        const std::string folder = played.scenario.parent_path().string();
        // A bare "a.play" has an empty parent path, so "." stands in for its folder.
        test->SetAttribute("classname", folder.empty() ? "." : folder.c_str());
        test->SetAttribute("name", played.scenario.filename().string().c_str());
        test->SetAttribute("file", played.scenario.string().c_str());
        // Game time: the same from run to run.
        test->SetAttribute("time", fmt::format("{:.3f}", played.report.gameSeconds).c_str());
        if (played.report.status != kExitPassed) {
            tinyxml2::XMLElement* problem = test->InsertNewChildElement(
                played.report.status == kExitFailed ? "failure" : "error");
            problem->SetAttribute("message", played.report.message.c_str());
            if (played.report.line > 0) {
                problem->SetAttribute("line", played.report.line);
            }
        }
        test->InsertNewChildElement("system-out")->SetText(played.timeline.c_str());
    }
    if (document.SaveFile(file.string().c_str()) != tinyxml2::XML_SUCCESS) {
        err << "orvelle: cannot write the JUnit report " << file.string() << '\n';
        return false;
    }
    return true;
}

}  // namespace

// The order given is kept and only the files found inside one folder are sorted: "z.play" and a
// folder with b.play and a.play give z, a, b. A file named twice is listed twice.
std::vector<fs::path> scenarioFiles(const std::vector<fs::path>& given) {
    std::vector<fs::path> files;
    for (const fs::path& path : given) {
        std::error_code error;
        // A path that does not exist is no directory either, so it is kept here and its play
        // reports the problem.
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        std::vector<fs::path> inside;
        for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".play") {
                inside.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order; sorting keeps the numbered data folders and
        // the report the same from run to run.
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

int playMany(const std::vector<fs::path>& scenarios, const PlayOptions& options,
             const std::optional<fs::path>& junit, engine::StartHook startHook, std::ostream& out,
             std::ostream& err) {
    if (scenarios.empty()) {
        err << "orvelle: no scenario files (*.play) to play\n";
        return kExitUnreadable;
    }
    std::vector<Played> plays;
    int worst = kExitPassed;
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        plays.push_back(playOne(scenarios[i], i, options, startHook));
        // Flushed so that each verdict shows as soon as its play ends, not when the whole list is
        // through.
        out << resultLine(plays.back(), options.colour) << '\n' << std::flush;
        // This relies on the exit statuses rising with severity: 0 passed, 1 failed, 2 unreadable
        // or stopped.
        worst = std::max(worst, plays.back().report.status);
    }
    const long passed = countWith(plays, kExitPassed);
    const long failed = countWith(plays, kExitFailed);
    out << fmt::format("{} scenario{}: {} passed, {} failed, {} unreadable or stopped\n",
                       plays.size(), plays.size() == 1 ? "" : "s", passed, failed,
                       static_cast<long>(plays.size()) - passed - failed);
    // A report that cannot be written decides the exit status even when every scenario passed.
    if (junit && !writeJUnit(*junit, plays, err)) {
        return kExitUnreadable;
    }
    return worst;
}

}  // namespace orvelle
