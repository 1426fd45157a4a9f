/*
 * Splits, parses and formats the small pieces of text that scenarios and printed lines are made
 * of. Parsers report bad input as nullopt and leave the message to the caller. Formatters return
 * new strings, while trim returns a view into its argument, which must therefore outlive the
 * result. The functions share no state.
 */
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
        // Quotes toggle inside a word instead of bounding it: a"b c"d is the single word ab cd,
        // and "" gives an empty word. A # further inside a word is kept as text.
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

// Drops one plus sign, so "+5" is parsed as "5"; parseInteger does not, and rejects "+5".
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
    // Checking stop against end refuses "12a", where 12 was read but a letter is left; a value too
    // large for int comes back as an error.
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

// Large values switch to an exponent: 1234567 gives "1.23457e+06".
std::string formatNumber(double value) {
    // Six significant digits hide the rounding of eased actions (319.99999 is 320); "-0" is 0.
    std::string text = fmt::format("{:.6g}", value);
    return text == "-0" ? "0" : text;
}

std::string formatPoint(engine::Vec2 point) {
    return formatNumber(point.x) + "," + formatNumber(point.y);
}

// The test is on `text`, not on a count, so empty items at the start leave no separator behind.
void appendItem(std::string& text, std::string_view separator, std::string_view item) {
    if (!text.empty()) {
        text += separator;
    }
    text += item;
}

bool isTrue(std::string_view text) {
    return text == "true" || text == "1";
}

namespace {

// The length of the UTF-8 sequence starting at `at`, 0 when none starts there.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    // Needs `at` below the size. 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards
    // lies beyond Unicode's range, so neither counts as a lead byte.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Continuation bytes have the bit pattern 10xxxxxx.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8Length(text, at);
        const bool control = byte < 0x20 ? byte != '\n' && byte != '\t' : byte == 0x7F;
        // Only one byte is consumed here, so reading resumes at the very next one: E2 followed by
        // "A" shows as \xE2A and the letter survives.
        if (length == 0 || control) {
            shown += fmt::format("\\x{:02X}", byte);
            ++at;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    return shown;
}

}  // namespace orvelle
