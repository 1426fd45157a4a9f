/*
 * Turns scenario text into a list of typed steps, or into one error tied to a line. A path is
 * opened as a stream, the stream is read into one string, and that string is taken line by line: a
 * line is split into words, its first word is looked up in a table, and the table row's reader
 * builds the action. Readers share a word cursor that remembers the first failure, so they run
 * straight through and the failure is looked at once, after the read. Between lines the parser
 * remembers whether a launch was seen, which decides which steps are allowed next. Nothing is run
 * here.
 */
#include "ScenarioParser.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tokens.hpp"
#include "engine/scene/NodePath.hpp"

namespace orvelle {

namespace {

// Bounds that keep a typo from running for hours: an hour of game time, and moves.
constexpr int kMostSeconds = 3600;
constexpr int kMostMoves = 10000;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words of one step, read left to right. The first problem is kept and later reads
// return harmless defaults, so that each step's reader is a straight list of fields.
class Args {
  public:
    // words[0] must be the step's name, because reading starts at index 1; with the name alone,
    // more() is false from the start.
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

    // The message doubles as the flag, so an empty text passed to fail() would count as no
    // failure.
    bool failed() const { return !error_.empty(); }
    // The first problem, with the usage of the step being read.
    std::string error() const { return error_ + " (usage: " + std::string(usage_) + ")"; }
    void setUsage(std::string_view usage) { usage_ = usage; }
    bool more() const { return next_ < words_.size(); }

    // Hands out the next word and moves on. With none left it fails, naming `what`, and returns an
    // empty text without moving, so a reader may keep asking. An earlier failure does not stop the
    // cursor; only the message is fixed by then.
    std::string word(std::string_view what) {
        if (!more()) {
            fail("missing " + std::string(what));
            return {};
        }
        return words_[next_++];
    }

    double number(std::string_view what) {
        std::string text = word(what);
        auto value = parseNumber(text);
        // A missing word has already failed with its own message, so only a word that is there but
        // unreadable is reported as a bad number. Both cases return 0.
        if (!value && !failed()) {
            fail("bad number '" + text + "' for " + std::string(what));
        }
        return value.value_or(0);
    }

    // Accepts 0 to kMostSeconds with both ends included: 3600 passes, 3600.5 fails. A value out of
    // range is still returned, which does no harm because readLine drops the action once a failure
    // is recorded.
    double seconds(std::string_view what) {
        double value = number(what);
        if (value < 0) {
            fail(std::string(what) + " must not be negative");
        } else if (value > kMostSeconds) {
            fail(std::string(what) + " must be at most " + std::to_string(kMostSeconds));
        }
        return value;
    }

    // Whole numbers from 1 to kMostMoves. An unreadable word yields 1, the smallest legal count,
    // so the caller gets a usable number even on failure.
    int count(std::string_view what) {
        std::string text = word(what);
        auto value = parseInteger(text);
        if (!value && !failed()) {
            fail("bad number '" + text + "' for " + std::string(what));
        } else if (value && (*value < 1 || *value > kMostMoves)) {
            fail(std::string(what) + " must be from 1 to " + std::to_string(kMostMoves));
        }
        return value.value_or(1);
    }

    Target target(std::string_view what) {
        std::string text = word(what);
        if (failed()) {
            return engine::Vec2{};
        }
        // The '@' test has to come before the comma test, since PATH@x,y holds a comma too. So
        // `menu/play@4,2` is a node with an offset, `120,80` is a point and `menu/play` is a plain
        // node path.
        if (text.find('@') != std::string::npos) {
            const NodeTarget node = splitNodeTarget(text);
            // Called for its check alone. The target keeps the whole text, offset included, and
            // whoever needs the parts splits it again with splitNodeTarget.
            path(node.path);
            if (!node.offsetValid && !failed()) {
                fail("bad offset in '" + text + "' for " + std::string(what) + " (want PATH@x,y)");
            }
            return text;
        }
        auto comma = text.find(',');
        if (comma == std::string::npos) {
            return path(text);
        }
        // Splits at the first comma, so `120,80` gives 120 and 80, and anything after a second
        // comma becomes part of the y text.
        auto x = parseNumber(std::string_view(text).substr(0, comma));
        auto y = parseNumber(std::string_view(text).substr(comma + 1));
        if (!x || !y) {
            fail("bad point '" + text + "' for " + std::string(what) + " (want x,y)");
        }
        return engine::Vec2{x.value_or(0), y.value_or(0)};
    }

    // Takes all the words that are left, so it has to be the last field a step reads. The split is
    // at the first '=': `a=b=c` gives key `a` with value `b=c`, `a=` gives an empty value, and
    // `=b` is refused for lack of a key.
    Params params() {
        Params params;
        while (more() && !failed()) {
            std::string text = words_[next_++];
            auto equals = text.find('=');
            if (equals == std::string::npos || equals == 0) {
                fail("bad parameter '" + text + "' (want key=value)");
            } else {
                params[text.substr(0, equals)] = text.substr(equals + 1);
            }
        }
        return params;
    }

    // An optional "within S" at the end of a step.
    std::optional<double> within() {
        // No words left means the step gave no limit; nullopt lets the caller tell that apart from
        // an explicit `within 0`.
        if (!more()) {
            return std::nullopt;
        }
        std::string keyword = word("within");
        if (keyword != "within") {
            fail("unexpected '" + keyword + "' (want within S)");
        }
        return seconds("seconds");
    }

    // Must run after the step's reader: a word it did not take is an error, so `launch now` fails
    // on 'now'. After an earlier failure the leftover words mean nothing, as the reader may have
    // stopped early.
    void finish() {
        if (more() && !failed()) {
            fail("unexpected '" + words_[next_] + "'");
        }
    }

    void fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
    }

    std::string nodePath(std::string_view what) { return path(word(what)); }

    // A file below a folder: relative, without "..", so that nothing lands outside it.
    std::string picturePath(std::string_view what) {
        std::string text = word(what);
        const std::filesystem::path file(text);
        // Compares whole path components, not characters, so `a..b.png` passes while `a/../b.png`
        // is refused. The has_filename() test below turns away a path that ends in a slash, such
        // as `shots/`.
        const bool climbs = std::find(file.begin(), file.end(), "..") != file.end();
        if (!failed() && (file.is_absolute() || climbs || !file.has_filename())) {
            fail("bad file '" + text + "': want a path inside the run folder, without '..'");
        }
        return text;
    }

    // X,Y,W,H in whole pixels, the size at least 1 by 1.
    PixelRegion region(std::string_view what) {
        std::string text = word(what);
        std::vector<int> parts;
        std::size_t start = 0;
        // After the last part, comma is npos and `start = comma + 1` wraps to 0, but the condition
        // then ends the loop before start is used. With a missing word the loop does not run at
        // all.
        for (std::size_t comma = 0; comma != std::string::npos && !failed(); start = comma + 1) {
            comma = text.find(',', start);
            auto value = parseInteger(std::string_view(text).substr(
                start, comma == std::string::npos ? std::string::npos : comma - start));
            // An unreadable part is stored as -1, so the test for negative values below refuses it
            // with the same message as a real negative number.
            parts.push_back(value.value_or(-1));
        }
        // The size test has to stay first, because parts[2] and parts[3] exist only when there are
        // four parts. `0,0,300,40` passes, `0,0,300,0` fails on its height and `0,0,300` on its
        // count.
        if (!failed() && (parts.size() != 4 ||
                          std::any_of(parts.begin(), parts.end(), [](int v) { return v < 0; }) ||
                          parts[2] < 1 || parts[3] < 1)) {
            fail("bad " + std::string(what) + " '" + text + "' (want X,Y,W,H in pixels)");
            return {};
        }
        return failed() ? PixelRegion{} : PixelRegion{parts[0], parts[1], parts[2], parts[3]};
    }

  private:
    // Returns the text unchanged whether or not it passed, so a caller can use the result directly
    // and leave the failure to be found later. A quoted empty word is refused here too.
    std::string path(const std::string& text) {
        if (!failed() && (text.empty() || !engine::isNodePath(text))) {
            fail("bad node path '" + text + "'");
        }
        return text;
    }

    std::vector<std::string> words_;
    std::size_t next_ = 1;  // words_[0] is the step's name
    std::string error_;
    // A view, not a copy: the text must outlive this object. The callers pass literals from the
    // syntax tables, which last for the whole run.
    std::string_view usage_;
};

using Reader = Action (*)(Args&);

// One table row: the word that selects it, the usage shown with its errors, and the reader for the
// words that follow. `read` is a plain function pointer, so a lambda used here cannot capture
// anything.
struct Syntax {
    std::string_view name;
    std::string_view usage;
    Reader read;
};

// Reads the node path, then a value whose form depends on the property, then an optional
// tolerance. `opacity PATH 128 ~2` gives number 128 and tolerance 2, while `picture PATH NAME`
// fills in only the text.
Action readProperty(step::Property property, Args& a) {
    step::ExpectProperty expect{.property = property, .path = a.word("node path")};
    if (property == step::Property::Visible) {
        expect.text = a.word("true or false");
        if (expect.text != "true" && expect.text != "false" && !a.failed()) {
            a.fail("bad value '" + expect.text + "' (want true or false)");
        }
        // Visibility is kept both as the word and as 1 or 0.
        expect.number = expect.text == "true" ? 1 : 0;
    } else if (property == step::Property::Picture) {
        expect.text = a.word("picture name");
    } else {
        expect.number = a.number("value");
    }
    if (a.more()) {
        std::string tolerance = a.word("tolerance");
        // A word without the leading '~' leaves the value empty and so fails below, as does one
        // whose rest is not a number.
        auto value = tolerance.starts_with('~') ? parseNumber(tolerance.substr(1)) : std::nullopt;
        // True or false and picture names have no notion of "nearly", so a tolerance after them is
        // an error instead of being ignored.
        bool numeric = property != step::Property::Visible && property != step::Property::Picture;
        if (!value || *value < 0 || !numeric) {
            a.fail("bad tolerance '" + tolerance + "' (want ~number after a numeric value)");
        }
        expect.tolerance = value;
    }
    return expect;
}

// `~N` (0 to 255) and `region X,Y,W,H`, in either order, each at most once.
Action readScreenshotExpectation(Args& a) {
    step::ExpectScreenshot expect{.file = a.picturePath("stored picture")};
    // Stops at the first failure and may leave words unread; finish() stays silent about those, so
    // the first message is the one reported.
    while (a.more() && !a.failed()) {
        std::string word = a.word("tolerance or region");
        if (word.starts_with('~')) {
            auto value = parseInteger(word.substr(1));
            if (!value || *value < 0 || *value > 255) {
                a.fail("bad tolerance '" + word + "' (want ~N, N from 0 to 255)");
            }
            expect.tolerance = value.value_or(0);
        } else if (word == "region") {
            // The keyword takes a second word, its X,Y,W,H, so one turn of the loop can consume
            // two.
            expect.region = a.region("region");
        } else {
            a.fail("unexpected '" + word + "' (want ~N or region X,Y,W,H)");
        }
    }
    return expect;
}

// Fixes the property at compile time, because a table row can hold only a function that takes Args
// and nothing else.
template <step::Property P>
Action readPropertyOf(Args& a) {
    return readProperty(P, a);
}

// What may follow `expect`. The readers fill their structs with braces on purpose: a braced list
// is evaluated left to right, so the words are taken in the order written. Function call arguments
// carry no such promise and could swap key and value.
constexpr Syntax kExpectations[] = {
    {"scene", "expect scene NAME",
     [](Args& a) -> Action { return step::ExpectScene{a.word("scene class")}; }},
    {"sent", "expect sent NAME [key=value ...]",
     [](Args& a) -> Action {
         return step::ExpectSent{a.word("message name"), a.params()};
     }},
    {"not-sent", "expect not-sent NAME",
     [](Args& a) -> Action { return step::ExpectNotSent{a.word("message name")}; }},
    {"setting", "expect setting KEY VALUE | expect setting KEY absent",
     [](Args& a) -> Action {
         step::ExpectSetting expect{a.word("key"), a.word("value or absent")};
         // The word `absent` asks for a missing key, not for a setting holding that text; the word
         // itself stays in `value`.
         expect.absent = expect.value == "absent";
         return expect;
     }},
    {"sound", "expect sound FILE",
     [](Args& a) -> Action { return step::ExpectSound{a.word("file")}; }},
    {"music", "expect music FILE|none",
     [](Args& a) -> Action {
         // `none` becomes nullopt, meaning no music, so it is not treated as a file name.
         std::string file = a.word("file or none");
         return step::ExpectMusic{file == "none" ? std::nullopt : std::optional(file)};
     }},
    {"volume", "expect volume V",
     [](Args& a) -> Action { return step::ExpectVolume{a.number("volume")}; }},
    {"photo", "expect photo", [](Args&) -> Action { return step::ExpectPhoto{}; }},
    {"screenshot", "expect screenshot FILE [~N] [region X,Y,W,H]", readScreenshotExpectation},
    {"visible", "expect visible PATH true|false", readPropertyOf<step::Property::Visible>},
    {"opacity", "expect opacity PATH VALUE [~TOL]", readPropertyOf<step::Property::Opacity>},
    {"x", "expect x PATH VALUE [~TOL]", readPropertyOf<step::Property::X>},
    {"y", "expect y PATH VALUE [~TOL]", readPropertyOf<step::Property::Y>},
    {"scaleX", "expect scaleX PATH VALUE [~TOL]", readPropertyOf<step::Property::ScaleX>},
    {"scaleY", "expect scaleY PATH VALUE [~TOL]", readPropertyOf<step::Property::ScaleY>},
    {"picture", "expect picture PATH NAME", readPropertyOf<step::Property::Picture>},
};

// Matches the name exactly, case included. The result points into the table passed in, so it stays
// valid as long as that table does; nullptr means no such name.
template <std::size_t N>
const Syntax* find(const Syntax (&table)[N], std::string_view name) {
    for (const Syntax& syntax : table) {
        if (syntax.name == name) {
            return &syntax;
        }
    }
    return nullptr;
}

template <std::size_t N>
std::string namesOf(const Syntax (&table)[N]) {
    std::string names;
    for (const Syntax& syntax : table) {
        appendItem(names, ", ", syntax.name);
    }
    return names;
}

// A second lookup, as `expect` is itself a row of kSteps. With no word after it the lookup fails
// as well, but the earlier "missing" message is the one kept.
Action readExpectation(Args& a) {
    std::string what = a.word("what to expect");
    const Syntax* syntax = find(kExpectations, what);
    if (!syntax) {
        a.fail("unknown expectation '" + what + "' (one of " + namesOf(kExpectations) + ")");
        return step::ExpectPhoto{};
    }
    // Replaces the general `expect WHAT ...` usage before the fields are read, so an error in them
    // shows the usage of the chosen expectation.
    a.setUsage(syntax->usage);
    return syntax->read(a);
}

// `after` needs a number of seconds behind it; `off` leaves the field as step::Answer sets it up.
Action readAnswer(Args& a) {
    step::Answer answer{.message = a.word("message name")};
    std::string how = a.word("off or after S");
    if (how == "after") {
        answer.after = a.seconds("seconds");
    } else if (how != "off" && !a.failed()) {
        a.fail("bad answer '" + how + "' (want off or after S)");
    }
    return answer;
}

Action readUntil(Args& a) {
    std::string what = a.word("scene");
    if (what != "scene" && !a.failed()) {
        a.fail("unknown condition '" + what + "' (want scene)");
    }
    step::UntilScene until{.scene = a.word("scene class")};
    // Without a limit in the text, the default held by step::UntilScene stays in force.
    until.within = a.within().value_or(until.within);
    return until;
}

// The steps a line can start with, apart from host-raw, which readLine handles before this table
// is consulted. As in kExpectations, braces keep the words in reading order, which matters for the
// two targets of drag and rub.
constexpr Syntax kSteps[] = {
    {"launch", "launch", [](Args&) -> Action { return step::Launch{}; }},
    {"wait", "wait S", [](Args& a) -> Action { return step::Wait{a.seconds("seconds")}; }},
    {"until", "until scene NAME [within S]", readUntil},
    {"tap", "tap TARGET [within S]",
     [](Args& a) -> Action {
         step::Tap tap{a.target("target")};
         tap.within = a.within();
         return tap;
     }},
    {"down", "down TARGET [within S]",
     [](Args& a) -> Action {
         step::Down down{a.target("target")};
         down.within = a.within();
         return down;
     }},
    {"move", "move TARGET", [](Args& a) -> Action { return step::Move{a.target("target")}; }},
    {"up", "up", [](Args&) -> Action { return step::Up{}; }},
    {"cancel", "cancel", [](Args&) -> Action { return step::Cancel{}; }},
    {"drag", "drag TARGET TARGET [N]",
     [](Args& a) -> Action {
         step::Drag drag{a.target("first target"), a.target("second target")};
         // The count is optional here and falls back to the default in step::Drag, whereas `rub`
         // has to be given one.
         drag.moves = a.more() ? a.count("moves") : drag.moves;
         return drag;
     }},
    {"rub", "rub TARGET TARGET N",
     [](Args& a) -> Action {
         return step::Rub{a.target("first target"), a.target("second target"), a.count("moves")};
     }},
    {"host", "host NAME [key=value ...]",
     [](Args& a) -> Action {
         return step::HostMessage{a.word("message name"), a.params()};
     }},
    {"answer", "answer NAME off | answer NAME after S", readAnswer},
    {"back", "back", [](Args&) -> Action { return step::Back{}; }},
    {"background", "background", [](Args&) -> Action { return step::Background{}; }},
    {"foreground", "foreground", [](Args&) -> Action { return step::Foreground{}; }},
    {"nodes", "nodes [PATH]",
     [](Args& a) -> Action {
         return step::Nodes{a.more() ? std::optional(a.nodePath("node path")) : std::nullopt};
     }},
    {"screenshot", "screenshot FILE",
     [](Args& a) -> Action { return step::Screenshot{a.picturePath("file")}; }},
    {"expect", "expect WHAT ...", readExpectation},
    {"setting", "setting KEY VALUE   (before launch)",
     [](Args& a) -> Action {
         return step::Setting{a.word("key"), a.word("value")};
     }},
    {"settings", "settings clear   (before launch)",
     [](Args& a) -> Action {
         std::string what = a.word("clear");
         if (what != "clear" && !a.failed()) {
             a.fail("unknown '" + what + "' (want clear)");
         }
         return step::ClearSettings{};
     }},
};

// Steps that prepare the stored data, which the game reads as it launches.
bool presetsData(const Action& action) {
    return std::holds_alternative<step::Setting>(action) ||
           std::holds_alternative<step::ClearSettings>(action);
}

// `host-raw` takes the rest of its line exactly as written, comment signs included.
constexpr std::string_view kHostRaw = "host-raw";

// Returns nullopt when the line is some other step. The name must be followed by a space, a tab or
// the end of the line, so `host-rawx` is not taken for it. `host-raw` alone gives an empty text,
// which still counts as the step.
std::optional<std::string> rawHostText(std::string_view line) {
    std::string_view text = trim(line);
    if (!text.starts_with(kHostRaw)) {
        return std::nullopt;
    }
    text.remove_prefix(kHostRaw.size());
    if (!text.empty() && text.front() != ' ' && text.front() != '\t') {
        return std::nullopt;
    }
    return std::string(trim(text));
}

// True for Launch itself as well, which parseScenario relies on to notice the first launch. An
// answer may be set up before the launch or after it.
bool needsGame(const Action& action) {
    return !std::holds_alternative<step::Answer>(action) && !presetsData(action);
}

// Holds one of three outcomes: a step with its name, an error, or nothing for a line without
// words. The error has to be tested before the step, since an absent step alone does not tell the
// last two apart.
struct LineResult {
    std::optional<Step> step{};
    std::string name{};  // the step's first word
    std::string error{};
};

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        // Quotes go back around a word that is empty or holds a space, so that `tap "my node"`
        // does not read as two targets in the step's text.
        bool spaced = word.find(' ') != std::string::npos || word.empty();
        appendItem(text, " ", spaced ? '"' + word + '"' : word);
    }
    return text;
}

LineResult readLine(std::string_view line, int number) {
    // Comes before tokenizing, which would treat quotes and comment signs in the raw text as
    // syntax.
    if (auto raw = rawHostText(line)) {
        return {Step{number, std::string(trim(line)), step::HostRaw{*raw}}, std::string(kHostRaw)};
    }
    auto words = tokenize(line);
    if (!words) {
        return {.error = "unclosed quote"};
    }
    if (words->empty()) {
        return {};
    }
    const std::string& name = words->front();
    const Syntax* syntax = find(kSteps, name);
    if (!syntax) {
        std::string known = namesOf(kSteps) + ", " + std::string(kHostRaw);
        return {.name = name, .error = "unknown step '" + name + "' (one of " + known + ")"};
    }
    // Args gets its own copy of the words: `name` refers into this list, and joined() needs it
    // again for the finished step.
    Args args(*words);
    args.setUsage(syntax->usage);
    Action action = syntax->read(args);
    // Has to come between the read and the failure test, so that leftover words are reported like
    // any other mistake.
    args.finish();
    if (args.failed()) {
        return {.name = name, .error = args.error()};
    }
    return {Step{number, joined(*words), std::move(action)}, name, {}};
}

}  // namespace

ParseOutcome parseScenario(std::string_view text, const std::string& file) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    Scenario scenario{.file = file};
    bool launched = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Counts from 1 and includes blank lines and comments, so the number in an error is the line
    // an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        LineResult result = readLine(line, number);
        if (!result.error.empty()) {
            return ParseError{file, number, result.error};
        }
        if (!result.step) {
            continue;
        }
        // Refused after the first launch, because the game has already read the stored data by
        // then.
        if (launched && presetsData(result.step->action)) {
            return ParseError{
                file, number,
                "'" + result.name + "' prepares the stored data: put it before the first 'launch'"};
        }
        // Until the first launch, the steps let through are settings, answers and the launch
        // itself: `setting`, `answer`, `launch`, `tap` is accepted, but `tap` as the first step is
        // not. A later `launch` passes both tests.
        if (!launched && needsGame(result.step->action)) {
            if (!std::holds_alternative<step::Launch>(result.step->action)) {
                return ParseError{
                    file, number,
                    "'" + result.name + "' needs a launched game: add 'launch' before it"};
            }
            launched = true;
        }
        scenario.steps.push_back(std::move(*result.step));
    }
    if (scenario.steps.empty()) {
        return ParseError{file, 0, "the scenario is empty: it needs at least 'launch'"};
    }
    if (!launched) {
        return ParseError{file, 0, "the scenario never launches the game: add 'launch'"};
    }
    return scenario;
}

ParseOutcome readScenario(std::istream& in, const std::string& file) {
    // Reads to the end of the input before parsing starts, so typed input must be closed before an
    // error can appear. Empty input leaves an empty text, which parseScenario reports as an empty
    // scenario.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return ParseError{file, 0, "cannot read the scenario"};
    }
    return parseScenario(text.str(), file);
}

ParseOutcome loadScenario(const std::filesystem::path& path) {
    std::error_code error;
    // Comes before opening, because some systems let a folder be opened as if it were a file. The
    // overload with an error code does not throw; when the query fails the path counts as no
    // folder, and the open below reports the problem.
    if (std::filesystem::is_directory(path, error)) {
        return ParseError{path.string(), 0, "is a folder, not a scenario file"};
    }
    // Binary mode passes the bytes on without translating line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ParseError{path.string(), 0, "cannot open the scenario file"};
    }
    return readScenario(in, path.string());
}

}  // namespace orvelle
