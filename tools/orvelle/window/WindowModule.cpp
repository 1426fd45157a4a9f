/*
 * Loads a shared library at run time, finds its one entry point by name, and opens desktop windows
 * through it. The library handle and the entry pointer travel together in one object, so the
 * pointer stays usable as long as the object holds the handle.
 */
#include "window/WindowModule.hpp"

#include <dlfcn.h>

#include <ostream>
#include <system_error>

namespace orvelle {

void WindowModule::Closer::operator()(void* handle) const {
    ::dlclose(handle);
}

std::optional<WindowModule> WindowModule::load(const std::filesystem::path& file,
                                               std::ostream& err) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined throws nothing and counts as
    // missing.
    if (!std::filesystem::is_regular_file(file, error)) {
        err << "orvelle window: the window module is missing: there is no " << file.string()
            << " (orvelle looks for it in ../lib/orvelle from its own folder; building orvelle "
               "builds it, and `make install` installs it there)\n";
        return std::nullopt;
    }
    // RTLD_NOW resolves undefined symbols here, so an unresolved one fails the load instead of a
    // later call. From here on, each early return closes the library through the handle.
    std::unique_ptr<void, Closer> handle(::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        err << "orvelle window: cannot load the window module " << file.string() << ": "
            << ::dlerror() << '\n';
        return std::nullopt;
    }
    void* entry = ::dlsym(handle.get(), kOpenDesktopScreen);
    if (entry == nullptr) {
        err << "orvelle window: " << file.string() << " is no window module (it has no "
            << kOpenDesktopScreen << ")\n";
        return std::nullopt;
    }
    return WindowModule(std::move(handle), reinterpret_cast<OpenDesktopScreen*>(entry));
}

std::unique_ptr<DesktopScreen> WindowModule::open(engine::Size screen, std::ostream& err) const {
    std::unique_ptr<DesktopScreen> opened;
    open_(screen, err, opened);
    return opened;
}

}  // namespace orvelle
