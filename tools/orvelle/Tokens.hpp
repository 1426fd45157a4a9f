#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

// Small text helpers of the scenario language.
namespace orvelle {

// Splits a line into words at whitespace. A double-quoted run keeps its spaces (the quotes
// are dropped); a word starting with `#` outside quotes starts a comment that ends the line.
// nullopt when a quote is left open.
std::optional<std::vector<std::string>> tokenize(std::string_view line);

// A whole word as a finite decimal number; nullopt for anything else.
std::optional<double> parseNumber(std::string_view word);

// The text as a terminal may show it: control characters (line ends and tabs aside) and bytes
// that are not UTF-8 written as \xNN, so that junk read from a file cannot drive the terminal.
std::string printable(std::string_view text);
// A whole word as a decimal integer; nullopt for anything else.
std::optional<int> parseInteger(std::string_view word);

// `text` without leading and trailing whitespace.
std::string_view trim(std::string_view text);

// A number as people write it, the same everywhere the command line prints one: "0.5",
// "12", "0.925926" (six significant digits).
std::string formatNumber(double value);
// A point as a scenario writes it: "480,320".
std::string formatPoint(engine::Vec2 point);

// Adds `item` to a list in `text`, after `separator` unless the list is still empty.
void appendItem(std::string& text, std::string_view separator, std::string_view item);

// True for "true" and "1", the ways the engine writes a set flag.
bool isTrue(std::string_view text);

}  // namespace orvelle
