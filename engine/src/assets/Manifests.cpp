#include "engine/assets/Manifests.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "assets/TextValues.hpp"

namespace engine {

namespace {

// A glob over one path segment: '*' matches any run of characters.
bool matchesSegment(std::string_view pattern, std::string_view text) {
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

using LineParser = std::function<std::string(const std::vector<std::string_view>&)>;

// Calls `parse(words)` for each line that holds more than a comment; its error, if any,
// is collected as "name:line: message".
std::vector<std::string> readLines(std::string_view text, std::string_view name,
                                   const LineParser& parse) {
    std::vector<std::string> errors;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string_view> words = text::splitWords(line);
        if (words.empty() || words.front().starts_with("#")) {
            continue;
        }
        if (std::string error = parse(words); !error.empty()) {
            errors.push_back(std::string(name) + ":" + std::to_string(number) + ": " + error);
        }
    }
    return errors;
}

std::vector<std::string> readFileLines(
    const std::filesystem::path& file,
    const std::function<std::vector<std::string>(std::string_view text, std::string_view name)>&
        parse) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {file.generic_string() + ": cannot be read"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.generic_string());
}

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

// The last entry whose pattern matches: later lines win.
template <class Entry>
const Entry* lastMatch(const std::vector<Entry>& entries, std::string_view path) {
    auto found = std::find_if(entries.rbegin(), entries.rend(), [path](const Entry& entry) {
        return matchesPattern(entry.pattern, path);
    });
    return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view path) {
    // '*' never crosses '/', so the segments of both must pair up one to one.
    while (true) {
        const std::size_t patternSlash = pattern.find('/');
        const std::size_t pathSlash = path.find('/');
        if (!matchesSegment(pattern.substr(0, patternSlash), path.substr(0, pathSlash))) {
            return false;
        }
        if (patternSlash == std::string_view::npos || pathSlash == std::string_view::npos) {
            return patternSlash == pathSlash;
        }
        pattern.remove_prefix(patternSlash + 1);
        path.remove_prefix(pathSlash + 1);
    }
}

std::vector<std::string> PictureManifest::load(const std::filesystem::path& file) {
    return readFileLines(
        file, [this](std::string_view text, std::string_view name) { return parse(text, name); });
}

std::vector<std::string> PictureManifest::parse(std::string_view text, std::string_view name) {
    return readLines(text, name, [this](const std::vector<std::string_view>& words) -> std::string {
        if (words.size() != 3) {
            return "expected PATTERN WxH COLOUR";
        }
        auto size = parseDimensions(words[1]);
        if (!size) {
            return "bad size \"" + std::string(words[1]) + "\" (expected WxH)";
        }
        PictureEntry entry{std::string(words[0]), *size, std::nullopt, {}};
        const std::string_view colour = words[2];
        if (colour.starts_with("auto:") && colour.size() > 5) {
            entry.colorGroup = std::string(colour.substr(5));
        } else if (colour != "auto") {
            entry.color = text::parseHexColor(colour);
            if (!entry.color) {
                return "bad colour \"" + std::string(colour) +
                       "\" (expected #rrggbb, #rrggbbaa, auto or auto:GROUP)";
            }
        }
        entries_.push_back(std::move(entry));
        return {};
    });
}

const PictureEntry* PictureManifest::find(std::string_view path) const {
    return lastMatch(entries_, path);
}

std::vector<std::string> SoundManifest::load(const std::filesystem::path& file) {
    return readFileLines(
        file, [this](std::string_view text, std::string_view name) { return parse(text, name); });
}

std::vector<std::string> SoundManifest::parse(std::string_view text, std::string_view name) {
    return readLines(text, name, [this](const std::vector<std::string_view>& words) -> std::string {
        if (words.size() != 2) {
            return "expected PATTERN SECONDS";
        }
        auto seconds = text::parseNumber(words[1]);
        if (!seconds || *seconds < 0) {
            return "bad duration \"" + std::string(words[1]) + "\" (expected seconds)";
        }
        entries_.push_back(SoundEntry{std::string(words[0]), *seconds});
        return {};
    });
}

const SoundEntry* SoundManifest::find(std::string_view path) const {
    return lastMatch(entries_, path);
}

}  // namespace engine
