/*
 * Helpers for the scenario data: they write out a parse error, split a node target into path and
 * offset, and name a property.
 */
#include "Scenario.hpp"

#include <fmt/format.h>

#include "Tokens.hpp"

namespace orvelle {

std::string ParseError::describe() const {
    return printable(line > 0 ? fmt::format("{}:{}: {}", file, line, message)
                              : fmt::format("{}: {}", file, message));
}

NodeTarget splitNodeTarget(std::string_view text) {
    // The last '@' is the one that splits, so an earlier one stays in the path. "bg/lock@-3.5,2"
    // gives "bg/lock" and (-3.5, 2); "bg/lock" alone gives a valid zero offset.
    const auto at = text.rfind('@');
    if (at == std::string_view::npos) {
        return {std::string(text), {}, true};
    }
    const std::string_view offset = text.substr(at + 1);
    const auto comma = offset.find(',');
    // Counts as invalid until both numbers have been read, so "bg/lock@3" keeps its path and a
    // zero offset but is marked invalid.
    NodeTarget target{std::string(text.substr(0, at)), {}, false};
    if (comma == std::string_view::npos) {
        return target;
    }
    const std::optional<double> x = parseNumber(offset.substr(0, comma));
    const std::optional<double> y = parseNumber(offset.substr(comma + 1));
    if (x && y) {
        target.offset = {*x, *y};
        target.offsetValid = true;
    }
    return target;
}

const char* propertyName(step::Property property) {
    switch (property) {
        case step::Property::Visible:
            return "visible";
        case step::Property::Opacity:
            return "opacity";
        case step::Property::X:
            return "x";
        case step::Property::Y:
            return "y";
        case step::Property::ScaleX:
            return "scaleX";
        case step::Property::ScaleY:
            return "scaleY";
        case step::Property::Picture:
            return "picture";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

}  // namespace orvelle
