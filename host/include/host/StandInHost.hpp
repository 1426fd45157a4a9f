#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Platform.hpp"

namespace engine {
class Engine;
}

namespace host {

using Params = std::map<std::string, std::string>;

// A message the game sent, decoded from the wire text.
struct SentMessage {
    double time = 0;
    std::string name{};
    Params params{};
    std::string text{};  // the exact wire text
};

// The desktop stand-in for the host application: the bridge peer that records every message
// and answers on its own where told to. It opens no network connection: a link is recorded.
class StandInHost : public engine::Platform {
  public:
    struct Desc {
        engine::Size frameSize{1920, 1080};
        std::filesystem::path writableFolder;
    };
    explicit StandInHost(Desc desc);
    // The one peer of a run: a copy would record half of the conversation.
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    // Answers after a launch unless told otherwise: a banner of 100 pixels 0.5 s after
    // "loadAdMobBanner", a watched video 1 s after "callUnityAd10". Only these two messages
    // have answers; answerAfter ignores any other name.
    void answerAfter(std::string message, double seconds);
    // No more automatic answer to `message`; answers already due still arrive.
    void answerOff(std::string_view message);
    void setBannerHeight(std::string height) { bannerHeight_ = std::move(height); }
    // Hands every text the game sends, once recorded, to a real host as well (the Java host
    // of the JVM test); an empty function stops it.
    void relayTo(std::function<void(std::string_view text)> peer) { relay_ = std::move(peer); }

    // The host calls into the game (through the engine given to attach()).
    void send(std::string_view name, const Params& params = {});
    void sendRaw(std::string_view text);
    // Wire text of a host-to-game message.
    static std::string encode(std::string_view name, const Params& params);

    // Binds the host to the engine of the current run; answers still due are dropped.
    void attach(engine::Engine& engine);
    void detach();
    // Delivers the automatic answers that are due; called once a frame by the device.
    void update();

    const std::vector<SentMessage>& sent() const { return sent_; }
    const std::vector<std::string>& received() const { return received_; }
    const std::vector<std::string>& links() const { return links_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool endRequested() const { return endRequested_; }
    // Forgets what was recorded so far (messages both ways, links, errors): a long session
    // measured for its memory keeps only what the game itself holds.
    void clearRecords();
    // Keeps reported errors out of std::cerr (they are still collected in errors()).
    void setQuiet(bool quiet) { quiet_ = quiet; }

    // engine::Platform
    engine::Size frameSize() const override { return desc_.frameSize; }
    std::filesystem::path writableFolder() const override { return desc_.writableFolder; }
    void sendToHost(std::string_view text) override;
    void openLink(std::string_view url) override;
    void endApplication() override;
    void reportError(std::string_view line) override;

  private:
    struct Due {
        double at;
        std::string text;
    };
    std::string answerFor(std::string_view message) const;

    Desc desc_;
    engine::Engine* engine_ = nullptr;
    std::map<std::string, double, std::less<>> answerDelays_;
    std::string bannerHeight_ = "100";
    std::vector<Due> due_;
    std::vector<SentMessage> sent_;
    std::function<void(std::string_view)> relay_;
    std::vector<std::string> received_;
    std::vector<std::string> links_;
    std::vector<std::string> errors_;
    bool endRequested_ = false;
    bool quiet_ = false;
};

}  // namespace host
