#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/support/TempFolder.hpp"
#include "engine/support/TestPlatform.hpp"

namespace enginetest {

// The small package the engine tests share.
inline std::filesystem::path testPackage() {
    return std::filesystem::path(ORVELLE_TEST_DATA_DIR) / "package";
}

struct TestEngineDesc {
    // The package to run on; unset: tests/data/package, or an empty folder until it exists.
    std::optional<std::filesystem::path> package;
    // When set, a private package is made holding just this "pictures.txt".
    std::optional<std::string> pictures;
    bool strict = false;
};

// An engine on a test platform, for tests that need the whole context.
class TestEngine {
  public:
    explicit TestEngine(const TestEngineDesc& desc = {}) {
        engine_ = std::make_unique<engine::Engine>(
            platform_,
            engine::EngineDesc{.packageRoot = choosePackage(desc), .strict = desc.strict});
    }

    engine::Engine& engine() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    TestPlatform& platform() { return platform_; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->stepFrame();
        }
    }

  private:
    std::filesystem::path choosePackage(const TestEngineDesc& desc) {
        if (desc.pictures) {
            std::ofstream(ownPackage_.path() / "pictures.txt") << *desc.pictures;
            return ownPackage_.path();
        }
        if (desc.package) {
            return *desc.package;
        }
        std::error_code error;
        return std::filesystem::is_directory(testPackage(), error) ? testPackage()
                                                                   : ownPackage_.path();
    }

    // Destroyed in reverse order: the engine goes before the folders it uses.
    TestPlatform platform_;
    TempFolder ownPackage_{"orvelle-package"};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace enginetest
