#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "engine/app/Application.hpp"
#include "engine/core/Geometry.hpp"

namespace orvelle {

struct WindowOptions {
    std::filesystem::path package{};
    // The window module (see DesktopScreen.hpp).
    std::filesystem::path module{};
    // Kept between runs; nullopt: a fresh temporary folder, named at the end.
    std::optional<std::filesystem::path> data{};
    engine::Size screen{1920, 1080};
    std::optional<std::filesystem::path> record{};
    bool stats = false;
    // The run's folder, where F12 frames go (set by runWindow).
    std::filesystem::path folder{};
};

// `orvelle window`: plays the game by hand in a desktop window, telling the timeline on `out`
// and the window's own notes (keys, prompts, files written) on `err`. 2 when the window
// module is missing, there is no display to open a window on, or the input is unusable.
int runWindow(const WindowOptions& options, engine::StartHook startHook, std::ostream& out,
              std::ostream& err);

}  // namespace orvelle
