#pragma once

#include "app/StartHook.hpp"
#include "host/Device.hpp"

// The whole game on the device harness from the real package, for the scene benchmarks.
// Not strict: a benchmark measures, the tests catch packaging faults.
inline host::DeviceDesc benchDevice() {
    return {.startHook = &createGameApplication,
            .package = ORVELLE_PACKAGE_DIR,
            .writableFolder = {},
            .screen = {1920, 1080},
            .strict = false};
}
