/*
 * Creates the game's application object and passes its ownership to the caller.
 */
#include "app/StartHook.hpp"

#include "app/GameApplication.hpp"

std::unique_ptr<engine::Application> createGameApplication() {
    return std::make_unique<GameApplication>();
}
