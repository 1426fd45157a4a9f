#pragma once

// Checks of command-line values that say what is wanted in the option's own terms, where the
// stock ones print their bounds as 309-digit numbers.
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "Tokens.hpp"

namespace orvelle {

struct NumberRange {
    double least = 0;
    double most = std::numeric_limits<double>::infinity();  // infinity: no upper bound
    bool leastIncluded = true;
    bool whole = false;
};

// A number in `range`, of `unit` ("seconds"); otherwise "'abc' is not a number of seconds
// from 0 to 3600".
inline CLI::Validator numberIn(const std::string& unit, NumberRange range) {
    std::string wanted = (range.whole ? "a whole number of " : "a number of ") + unit;
    if (std::isinf(range.most)) {
        wanted += (range.leastIncluded ? " from " : " above ") + formatNumber(range.least);
    } else {
        wanted += " from " + formatNumber(range.least) + " to " + formatNumber(range.most);
    }
    return CLI::Validator(
        [range, wanted](std::string& text) -> std::string {
            const auto value = parseNumber(text);
            const bool fits =
                value && *value <= range.most &&
                (range.leastIncluded ? *value >= range.least : *value > range.least) &&
                (!range.whole || std::floor(*value) == *value);
            return fits ? std::string() : fmt::format("'{}' is not {}", text, wanted);
        },
        unit);
}

}  // namespace orvelle
