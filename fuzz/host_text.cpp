// The host's incoming text, as the running game receives it through the bridge.
#include "FuzzSupport.hpp"
#include "app/StartHook.hpp"
#include "engine/app/Application.hpp"
#include "engine/bridge/HostBridge.hpp"
#include "engine/store/Settings.hpp"

namespace {

struct Game {
    host::SilentPlatform platform{"fuzz-host-text"};
    engine::Engine engine{platform, {.packageRoot = ORVELLE_PACKAGE_DIR}};
    std::unique_ptr<engine::Application> app = createGameApplication();
    Game() { app->launched(engine); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    game.engine.bridge().receiveFromHost(fuzzing::textOf(data, size));
    // Whatever arrived, the store's file still loads.
    fuzzing::require(game.engine.settings().lastWriteSucceeded());
    return 0;
}
