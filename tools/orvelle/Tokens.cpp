#include "Tokens.hpp"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Decimal.hpp"

namespace orvelle {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::string>> tokenize(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (isSpace(line[at])) {
            ++at;
            continue;
        }
        if (line[at] == '#') {
            break;
        }
        std::string word;
        bool quoted = false;
        for (; at < line.size() && (quoted || !isSpace(line[at])); ++at) {
            if (line[at] == '"') {
                quoted = !quoted;
            } else {
                word += line[at];
            }
        }
        if (quoted) {
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> parseNumber(std::string_view word) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    return engine::parseDecimal(word);
}

std::optional<int> parseInteger(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string formatNumber(double value) {
    // Six significant digits hide the rounding of eased actions (319.99999 is 320); "-0" is 0.
    std::string text = fmt::format("{:.6g}", value);
    return text == "-0" ? "0" : text;
}

std::string formatPoint(engine::Vec2 point) {
    return formatNumber(point.x) + "," + formatNumber(point.y);
}

void appendItem(std::string& text, std::string_view separator, std::string_view item) {
    if (!text.empty()) {
        text += separator;
    }
    text += item;
}

bool isTrue(std::string_view text) {
    return text == "true" || text == "1";
}

}  // namespace orvelle
