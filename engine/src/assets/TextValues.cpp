/*
 * Turns text tokens into numbers, flags, pairs and colours, and cuts lines into those tokens. The
 * parsers keep no state and report bad input as an empty optional, so a caller must test the
 * result before using it. Pairs are built from two number parses and colours from two-digit hex
 * bytes, and one bad part rejects the whole value.
 */
#include "assets/TextValues.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/Decimal.hpp"

namespace engine::text {

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Reads two characters without a length check, so the caller must pass at least two; "7f" gives 7
// * 16 + 15 = 127.
std::optional<std::uint8_t> hexByte(std::string_view two) {
    auto high = hexDigit(two[0]);
    auto low = hexDigit(two[1]);
    if (!high || !low) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace

std::optional<double> parseNumber(std::string_view token) {
    return parseDecimal(token);
}

std::optional<int> parseInteger(std::string_view token) {
    int value = 0;
    const char* end = token.data() + token.size();
    auto [at, error] = std::from_chars(token.data(), end, value);
    // Comparing `at` with `end` rejects trailing text such as "12px"; a value too large for int
    // arrives as an error.
    if (token.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> parseFlag(std::string_view token) {
    if (token == "0" || token == "1") {
        return token == "1";
    }
    return std::nullopt;
}

std::optional<Vec2> parsePair(std::string_view token, bool allowSingle) {
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos) {
        auto single = allowSingle ? parseNumber(token) : std::nullopt;
        return single ? std::optional<Vec2>(Vec2{*single, *single}) : std::nullopt;
    }
    auto x = parseNumber(token.substr(0, comma));
    auto y = parseNumber(token.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return Vec2{*x, *y};
}

std::optional<Color4> parseHexColor(std::string_view token) {
    // The length is tested first, so `token[0]` is never read from an empty token.
    if ((token.size() != 7 && token.size() != 9) || token[0] != '#') {
        return std::nullopt;
    }
    // Seven characters fill only the first three channels, leaving alpha at 255; nine overwrite it
    // too.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; 1 + 2 * i < token.size(); ++i) {
        auto byte = hexByte(token.substr(1 + 2 * i, 2));
        if (!byte) {
            return std::nullopt;
        }
        channels[i] = *byte;
    }
    return Color4{channels[0], channels[1], channels[2], channels[3]};
}

std::string quoted(std::string_view text) {
    // Built by appending: GCC 12 warns falsely about "\"" + std::string(...) at -O3.
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

// The words are views into `line`, so its characters must outlive them. Repeated, leading or
// trailing blanks yield no empty words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = line.find_first_of(" \t", start);
        end = end == std::string_view::npos ? line.size() : end;
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace engine::text
