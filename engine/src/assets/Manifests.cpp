/*
 * Reads line-based text that gives pictures a size, colour and shape, and sounds a duration and
 * voice, then answers lookups by path. Loading reads a file whole and passes it to parse(), which
 * goes through readLines() and stores one entry, or one piece of a named shape or voice, per good
 * line. Bad lines become messages in the returned list, and the rest still count. Parsing adds to
 * what is already held, so several files can be layered, and lookups search from the newest entry
 * back. Entries refer to shapes and voices by name, looked up separately.
 */
#include "engine/assets/Manifests.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "assets/TextValues.hpp"
#include "assets/VoicePieces.hpp"

namespace engine {

namespace {

// A line's words and where it stands ("name:line").
using LineParser =
    std::function<std::string(const std::vector<std::string_view>&, const std::string& where)>;

// Calls `parse(words, where)` for each line that holds more than a comment; its error, if any,
// is collected as "name:line: message".
std::vector<std::string> readLines(std::string_view text, std::string_view name,
                                   const LineParser& parse) {
    std::vector<std::string> errors;
    std::istringstream in{std::string(text)};
    std::string line;
    // Counts blank and comment lines too, so that the number in a message is the one an editor
    // shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string_view> words = text::splitWords(line);
        // A comment has to start the line: a later word such as the colour #ff0000 is ordinary
        // data.
        if (words.empty() || words.front().starts_with("#")) {
            continue;
        }
        const std::string where = std::string(name) + ":" + std::to_string(number);
        // An empty string means success. After an error the loop goes on, so one pass reports the
        // faults of the whole text. The words are views, so a parser has to copy whatever it
        // keeps.
        if (std::string error = parse(words, where); !error.empty()) {
            errors.push_back(where + ": " + error);
        }
    }
    return errors;
}

// The text of `file` handed to `parse` under the file's name.
std::vector<std::string> readFileLines(
    const std::filesystem::path& file,
    const std::function<std::vector<std::string>(std::string_view, std::string_view)>& parse) {
    std::ifstream in(file, std::ios::binary);
    // The message has no line number, and since `parse` is not called, the manifest stays as it
    // was.
    if (!in) {
        return {file.generic_string() + ": cannot be read"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.generic_string());
}

// "64x32" gives width 64 and height 32. A missing cross, a part that is no number, and a zero or
// negative side all give nullopt.
std::optional<Size> parseDimensions(std::string_view token) {
    const std::size_t cross = token.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = text::parseNumber(token.substr(0, cross));
    auto height = text::parseNumber(token.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }
    return Size{*width, *height};
}

// The word that names a piece, the kind it stands for and how many numbers must follow it.
// parsePiece() takes its forms from this table, so a new one needs a row here and a mention in
// parseShapeLine()'s message.
struct PieceForm {
    std::string_view name;
    ShapeKind kind;
    std::size_t numbers;
};
constexpr PieceForm kPieceForms[] = {{"rect", ShapeKind::Rect, 4},
                                     {"oval", ShapeKind::Oval, 4},
                                     {"tri", ShapeKind::Triangle, 6},
                                     {"line", ShapeKind::Line, 5}};
constexpr std::pair<std::string_view, ShapeTone> kTones[] = {{"dark", ShapeTone::Dark},
                                                             {"light", ShapeTone::Light},
                                                             {"white", ShapeTone::White},
                                                             {"clear", ShapeTone::Clear}};

// "rect:light" and "0.1,0.2,0.9,0.8".
std::optional<ShapePiece> parsePiece(std::string_view form, std::string_view numbers) {
    ShapePiece piece;
    const std::size_t colon = form.find(':');
    // The tone is optional: "rect:light" is split into the form "rect" and the tone "light", while
    // plain "rect" keeps the tone a new ShapePiece has. An unknown tone refuses the piece.
    if (colon != std::string_view::npos) {
        const std::string_view tone = form.substr(colon + 1);
        auto known = std::find_if(std::begin(kTones), std::end(kTones),
                                  [tone](const auto& entry) { return entry.first == tone; });
        if (known == std::end(kTones)) {
            return std::nullopt;
        }
        piece.tone = known->second;
        form = form.substr(0, colon);
    }
    auto shape = std::find_if(std::begin(kPieceForms), std::end(kPieceForms),
                              [form](const PieceForm& entry) { return entry.name == form; });
    if (shape == std::end(kPieceForms)) {
        return std::nullopt;
    }
    piece.kind = shape->kind;
    // Takes one number per round from the front: "0.1,0.2" yields 0.1 and leaves "0.2". With no
    // comma left, substr() takes the rest and the view is emptied, which ends the loop.
    while (!numbers.empty()) {
        const std::size_t comma = numbers.find(',');
        auto number = text::parseNumber(numbers.substr(0, comma));
        if (!number) {
            return std::nullopt;
        }
        piece.numbers.push_back(*number);
        numbers = comma == std::string_view::npos ? std::string_view() : numbers.substr(comma + 1);
    }
    // Holds the count to the form's row, so code that draws a stored rect can rely on four numbers
    // and a tri on six.
    if (piece.numbers.size() != shape->numbers) {
        return std::nullopt;
    }
    return piece;
}

// The C library's glob; FNM_PATHNAME keeps every wildcard inside one path segment. The
// pattern's literal start is compared first: it settles most patterns of a manifest at once.
bool matchesGlob(const std::string& pattern, const std::string& path) {
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        // From here on characters no longer stand for themselves, so fnmatch() has to decide; the
        // backslash counts because it escapes the next one.
        if (c == '*' || c == '?' || c == '[' || c == '\\') {
            break;
        }
        if (at == path.size() || path[at] != c) {
            return false;
        }
    }
    return ::fnmatch(pattern.c_str(), path.c_str(), FNM_PATHNAME) == 0;
}

// The last entry whose pattern matches: later lines win.
template <class Entry>
const Entry* lastMatch(const std::vector<Entry>& entries, std::string_view path) {
    // fnmatch() needs a terminated string, which a view does not promise; one copy serves the
    // whole search.
    const std::string terminated(path);
    // Searching from the back makes the first hit the latest line, so general patterns belong
    // above their exceptions. The pointer returned leads into the vector, and parsing more lines
    // may invalidate it.
    auto found = std::find_if(entries.rbegin(), entries.rend(), [&terminated](const Entry& entry) {
        return matchesGlob(entry.pattern, terminated);
    });
    return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view path) {
    return matchesGlob(std::string(pattern), std::string(path));
}

std::vector<std::string> PictureManifest::load(const std::filesystem::path& file) {
    return readFileLines(
        file, [this](std::string_view text, std::string_view name) { return parse(text, name); });
}

std::vector<std::string> PictureManifest::parse(std::string_view text, std::string_view name) {
    return readLines(text, name,
                     [this](const std::vector<std::string_view>& words,
                            const std::string& where) -> std::string {
                         // Tested before the word count, because a shape line has four words too
                         // and would pass for a picture with a shape.
                         if (words.front() == "shape") {
                             return parseShapeLine(words);
                         }
                         if (words.size() != 3 && words.size() != 4) {
                             return "expected PATTERN WxH COLOUR [SHAPE]";
                         }
                         auto size = parseDimensions(words[1]);
                         if (!size) {
                             return "bad size \"" + std::string(words[1]) + "\" (expected WxH)";
                         }
                         PictureEntry entry{std::string(words[0]), *size, std::nullopt, {}};
                         const std::string_view colour = words[2];
                         // "auto:crown" stores the group "crown" and leaves the colour unset, as
                         // plain "auto" does without a group. A bare "auto:" names no group and
                         // goes on to the hex parser.
                         if (colour.starts_with("auto:") && colour.size() > 5) {
                             entry.colorGroup = std::string(colour.substr(5));
                         } else if (colour != "auto") {
                             entry.color = text::parseHexColor(colour);
                             if (!entry.color) {
                                 return "bad colour \"" + std::string(colour) +
                                        "\" (expected #rrggbb, #rrggbbaa, auto or auto:GROUP)";
                             }
                         }
                         if (words.size() == 4) {
                             // The name is not checked here, so the shape's own lines may come
                             // later in the text; shape() gives nullptr for one that was not
                             // defined.
                             entry.shape = std::string(words[3]);
                         }
                         entry.where = where;
                         entries_.push_back(std::move(entry));
                         return {};
                     });
}

std::string PictureManifest::parseShapeLine(const std::vector<std::string_view>& words) {
    if (words.size() != 4) {
        return "expected shape NAME PIECE[:TONE] NUMBERS";
    }
    std::optional<ShapePiece> piece = parsePiece(words[2], words[3]);
    // Refused before shapes_ is touched, so a bad line does not leave an empty shape behind.
    if (!piece) {
        return "bad shape piece \"" + std::string(words[2]) + " " + std::string(words[3]) +
               "\" (expected rect x0,y0,x1,y1 | oval cx,cy,rx,ry | tri x,y,x,y,x,y | line "
               "x0,y0,x1,y1,width, with :dark, :light, :white or :clear)";
    }
    // Lines with the same name add pieces to one shape in the order read. Looking up by view first
    // means a string for the key is built just for a new name.
    auto found = shapes_.find(words[1]);
    if (found == shapes_.end()) {
        found = shapes_.emplace(std::string(words[1]), Shape{}).first;
    }
    found->second.pieces.push_back(std::move(*piece));
    return {};
}

const Shape* PictureManifest::shape(std::string_view name) const {
    auto found = shapes_.find(name);
    return found == shapes_.end() ? nullptr : &found->second;
}

const PictureEntry* PictureManifest::find(std::string_view path) const {
    return lastMatch(entries_, path);
}

std::vector<std::string> SoundManifest::load(const std::filesystem::path& file) {
    return readFileLines(
        file, [this](std::string_view text, std::string_view name) { return parse(text, name); });
}

std::vector<std::string> SoundManifest::parse(std::string_view text, std::string_view name) {
    return readLines(
        text, name,
        [this](const std::vector<std::string_view>& words, const std::string&) -> std::string {
            if (words.front() == "voice") {
                return parseVoiceLine(words);
            }
            if (words.size() != 2 && words.size() != 3) {
                return "expected PATTERN SECONDS [VOICE]";
            }
            auto seconds = text::parseNumber(words[1]);
            // Zero seconds is accepted, unlike a zero side in a picture's size.
            if (!seconds || *seconds < 0) {
                return "bad duration \"" + std::string(words[1]) + "\" (expected seconds)";
            }
            entries_.push_back(
                SoundEntry{std::string(words[0]), *seconds,
                           words.size() == 3 ? std::string(words[2]) : std::string()});
            return {};
        });
}

std::string SoundManifest::parseVoiceLine(const std::vector<std::string_view>& words) {
    // At least one word must remain after "voice" and the name, so the span passed on below is not
    // empty.
    if (words.size() < 3) {
        return "expected voice NAME PIECE ...";
    }
    auto piece = parseVoicePiece(std::span<const std::string_view>(words).subspan(2));
    // The parser returns either a piece or a message. The message goes back as it is, since
    // readLines() puts the file and line in front.
    if (auto* error = std::get_if<std::string>(&piece)) {
        return *error;
    }
    // The first piece creates the voice and later lines with its name extend it. This comes after
    // the error check, so a bad line creates no voice.
    voices_[std::string(words[1])].pieces.push_back(std::get<VoicePiece>(std::move(piece)));
    return {};
}

const SoundEntry* SoundManifest::find(std::string_view path) const {
    return lastMatch(entries_, path);
}

const Voice* SoundManifest::voice(std::string_view name) const {
    auto found = voices_.find(name);
    return found == voices_.end() ? nullptr : &found->second;
}

}  // namespace engine
