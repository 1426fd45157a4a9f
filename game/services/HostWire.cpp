#include "services/HostWire.hpp"

#include <nlohmann/json.hpp>

namespace wire {

std::string encode(std::string_view name, const Params& params) {
    nlohmann::json message;
    message[std::string(nameMember)] = std::string(name);
    if (!params.empty()) {
        message[std::string(paramsMember)] = params;
    }
    // Compact, ASCII only; bytes that are not UTF-8 must not make the dump throw.
    return message.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace wire
