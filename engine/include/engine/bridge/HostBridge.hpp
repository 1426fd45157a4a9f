#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Platform;

// The text channel between the game and its host application. Out: one text to the host's
// static method. In: the host's calls through one entry point. Both on the main thread.
class HostBridge {
  public:
    using Receiver = std::function<void(std::string_view text)>;

    explicit HostBridge(Platform& platform) : platform_(platform) {}

    void sendToHost(std::string_view text);
    // The game installs the handler of the host's calls.
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // The host's entry point.
    void receiveFromHost(std::string_view text);

  private:
    Platform& platform_;
    Receiver receiver_;
};

}  // namespace engine
