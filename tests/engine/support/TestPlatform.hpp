#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Platform.hpp"
#include "engine/support/TempFolder.hpp"

namespace enginetest {

// A device for engine tests: a 1920×1080 screen, a fresh writable folder, and a record of
// everything the engine sent out.
class TestPlatform : public engine::Platform {
  public:
    engine::Size frameSize() const override { return frame; }
    std::filesystem::path writableFolder() const override { return folder_.path(); }
    void sendToHost(std::string_view text) override { sent.emplace_back(text); }
    void openLink(std::string_view url) override { links.emplace_back(url); }
    void endApplication() override { ++endRequests; }
    void reportError(std::string_view line) override { errors.emplace_back(line); }

    engine::Size frame{1920, 1080};
    std::vector<std::string> sent;
    std::vector<std::string> links;
    std::vector<std::string> errors;
    int endRequests = 0;

  private:
    TempFolder folder_{"orvelle-writable"};
};

}  // namespace enginetest
