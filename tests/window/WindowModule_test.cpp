// `orvelle window` finds its window in a module loaded at run time: a module that is missing
// or is something else stops the window with status 2 and says what it looked for; the built
// module loads and has its entry point.
#include "window/WindowModule.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Play.hpp"
#include "app/StartHook.hpp"
#include "engine/support/TempFolder.hpp"
#include "window/Window.hpp"

namespace orvelle {
namespace {

namespace fs = std::filesystem;

TEST(WindowModule, OneThatCannotBeUsedStopsTheWindowSayingWhatAndWhere) {
    const enginetest::TempFolder temp("orvelle-window-module");
    const fs::path& folder = temp.path();
    std::ofstream(folder / "text.so") << "not a shared object\n";
    struct Case {
        fs::path module;
        std::string says;
    };
    const Case cases[] = {
        {folder / "lib" / "orvelle" / "orvelle-window.so", "the window module is missing"},
        {folder / "text.so", "cannot load the window module"},
        {ORVELLE_MODULE_WITHOUT_ENTRY, "is no window module"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const int status =
            runWindow({.package = ORVELLE_PACKAGE_DIR, .module = c.module, .data = folder / "data"},
                      createGameApplication, out, err);
        EXPECT_EQ(status, kExitUnreadable) << c.module;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.module.string()), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(folder / "data")) << "no run began: " << c.module;
    }
}

TEST(WindowModule, TheBuiltOneLoadsWithItsEntryPoint) {
    std::ostringstream err;
    EXPECT_TRUE(WindowModule::load(ORVELLE_WINDOW_MODULE_FILE, err)) << err.str();
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace orvelle
