#pragma once

#include <map>
#include <string>
#include <string_view>

// The text format of the host bridge, both directions: one compact JSON object with the
// message name under "calling_method_name" and, when there are any, its string parameters
// under "calling_method_params". Characters outside ASCII are written as \u escapes.
namespace wire {

inline constexpr std::string_view nameMember = "calling_method_name";
inline constexpr std::string_view paramsMember = "calling_method_params";

using Params = std::map<std::string, std::string>;

// The wire text of a message. Bytes that are not valid UTF-8 become U+FFFD.
std::string encode(std::string_view name, const Params& params = {});

}  // namespace wire
