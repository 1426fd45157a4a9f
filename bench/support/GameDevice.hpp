#pragma once

#include "app/StartHook.hpp"
#include "host/Device.hpp"

// A phone-sized device running the whole game from the repository's package, for game
// benchmarks; strict runs stop at the first packaging fault.
inline host::DeviceDesc benchDevice(bool strict = false) {
    return {.startHook = &createGameApplication,
            .package = ORVELLE_PACKAGE_DIR,
            .writableFolder = {},
            .screen = {1920, 1080},
            .strict = strict};
}
