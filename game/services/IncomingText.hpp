#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading the host's wire text. The host is another program: any text may arrive, and none of
// it may end the game.
namespace incoming {

// Deeper than any message of the wire (an object of parameters inside the message object),
// shallow enough that nothing that walks a value recursively can exhaust the stack.
inline constexpr int kMaxNesting = 16;

struct Reading {
    std::optional<nlohmann::json> value;  // empty when the text was refused
    std::string error;                    // "error: on line N: reason\n" when refused
};

// The JSON value of `text`, or why it was refused: not JSON, a number no double can hold,
// or nesting deeper than kMaxNesting (checked while scanning, before any value is built).
Reading read(std::string_view text);

}  // namespace incoming
