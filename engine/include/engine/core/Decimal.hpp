#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The number a whole token writes as a plain decimal: an optional minus, digits with at most
// one point among them, an optional exponent ("-0.5", "12", "2.5e-3"). Nothing for anything
// else (a sign "+", spaces, hexadecimal, "inf", "nan") or a number out of a double's range.
std::optional<double> parseDecimal(std::string_view token);

}  // namespace engine
