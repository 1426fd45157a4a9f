#include "Scenario.hpp"

#include <fmt/format.h>

#include "Tokens.hpp"

namespace orvelle {

std::string ParseError::describe() const {
    return printable(line > 0 ? fmt::format("{}:{}: {}", file, line, message)
                              : fmt::format("{}: {}", file, message));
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
