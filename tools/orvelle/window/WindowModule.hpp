#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "window/DesktopScreen.hpp"

namespace orvelle {

// The window module, open for as long as this lives: the screens it opens must be gone first.
class WindowModule {
  public:
    // The module at `file`; nullopt, with what is missing and where it was looked for on
    // `err`, when it is not there or is no window module.
    static std::optional<WindowModule> load(const std::filesystem::path& file, std::ostream& err);

    // The desktop window for a screen of `screen` pixels; null, with the reason on `err`,
    // when there is no display or no window.
    std::unique_ptr<DesktopScreen> open(engine::Size screen, std::ostream& err) const;

  private:
    struct Closer {
        void operator()(void* handle) const;
    };
    WindowModule(std::unique_ptr<void, Closer> handle, OpenDesktopScreen* entry)
        : handle_(std::move(handle)), open_(entry) {}

    std::unique_ptr<void, Closer> handle_;
    OpenDesktopScreen* open_;
};

}  // namespace orvelle
