/*
 * Passes text between the platform and a receiver; text that arrives without a receiver is
 * dropped.
 */
#include "engine/bridge/HostBridge.hpp"

#include "engine/core/Platform.hpp"

namespace engine {

void HostBridge::sendToHost(std::string_view text) {
    platform_.sendToHost(text);
}

void HostBridge::receiveFromHost(std::string_view text) {
    if (receiver_) {
        receiver_(text);
    }
}

}  // namespace engine
