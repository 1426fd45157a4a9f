#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Platform.hpp"

namespace host {

// A device that answers nothing and forgets every report, for benchmarks and fuzzers that
// run the engine millions of times: a design-sized screen and a private writable folder that
// goes with it.
class SilentPlatform : public engine::Platform {
  public:
    explicit SilentPlatform(std::string_view name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("orvelle-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~SilentPlatform() override { std::filesystem::remove_all(folder_); }
    engine::Size frameSize() const override { return {960, 640}; }
    std::filesystem::path writableFolder() const override { return folder_; }
    void sendToHost(std::string_view) override {}
    void openLink(std::string_view) override {}
    void endApplication() override {}
    void reportError(std::string_view) override {}

  private:
    std::filesystem::path folder_;
};

}  // namespace host
