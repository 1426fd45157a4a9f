#pragma once

// Parsers for the values of the package's text files (layouts, manifests). Each takes one
// whole token and gives nothing back unless all of it was understood.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine::text {

std::optional<double> parseNumber(std::string_view token);
std::optional<int> parseInteger(std::string_view token);
// "0" or "1".
std::optional<bool> parseFlag(std::string_view token);
// "x,y", or with `allowSingle` also "s" standing for "s,s".
std::optional<Vec2> parsePair(std::string_view token, bool allowSingle = false);
// "#rrggbb" (alpha 255) or "#rrggbbaa".
std::optional<Color4> parseHexColor(std::string_view token);

// `text` in double quotes, for messages.
std::string quoted(std::string_view text);

// The tokens of a line separated by spaces or tabs.
std::vector<std::string_view> splitWords(std::string_view line);

}  // namespace engine::text
