/*
 * Decodes a message's JSON into text parameters without throwing; a number 3 becomes "3", and a
 * string loses its quotes.
 */
#include "MessageParams.hpp"

#include <nlohmann/json.hpp>

namespace orvelle {

Params decodeParams(std::string_view json) {
    Params params;
    auto object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) {
        return params;
    }
    for (const auto& [key, value] : object.items()) {
        params[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return params;
}

}  // namespace orvelle
