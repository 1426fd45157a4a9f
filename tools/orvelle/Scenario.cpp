#include "Scenario.hpp"

#include <fmt/format.h>

#include "Tokens.hpp"

namespace orvelle {

std::string ParseError::describe() const {
    return printable(line > 0 ? fmt::format("{}:{}: {}", file, line, message)
                              : fmt::format("{}: {}", file, message));
}

NodeTarget splitNodeTarget(std::string_view text) {
    const auto at = text.rfind('@');
    if (at == std::string_view::npos) {
        return {std::string(text), {}, true};
    }
    const std::string_view offset = text.substr(at + 1);
    const auto comma = offset.find(',');
    const auto x =
        comma == std::string_view::npos ? std::nullopt : parseNumber(offset.substr(0, comma));
    const auto y =
        comma == std::string_view::npos ? std::nullopt : parseNumber(offset.substr(comma + 1));
    return {std::string(text.substr(0, at)), {x.value_or(0), y.value_or(0)}, x && y};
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
    return "?";
}

}  // namespace orvelle
