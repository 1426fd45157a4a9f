/*
 * Works out where the program finds its own data and where a run may write. The package and the
 * window module are found from the path of the running executable, while a run's folder is either
 * the one given or a new temporary one.
 */
#include "Folders.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace orvelle {

namespace {

// Installed as <prefix>/bin/orvelle beside <prefix>/share/orvelle/package and
// <prefix>/lib/orvelle; the build tree keeps the same shape, so one rule serves both and no
// source path is compiled in.
std::filesystem::path prefix() {
    // The link names the running executable, so /usr/bin/orvelle gives /usr whatever the current
    // directory is.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path();
}

}  // namespace

std::filesystem::path defaultPackage() {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("ORVELLE_PACKAGE"); chosen && *chosen) {
        return chosen;
    }
    return prefix() / "share" / "orvelle" / "package";
}

std::filesystem::path windowModuleFile() {
    return prefix() / ORVELLE_WINDOW_MODULE;
}

std::optional<std::filesystem::path> makeTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    // mkdtemp() replaces the X's in place, so it needs a writable buffer, and `pattern` holds the
    // real name afterwards.
    std::string pattern = (base / "orvelle-play-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

std::optional<RunFolder> runFolder(const std::optional<std::filesystem::path>& data,
                                   std::ostream& err) {
    if (!data) {
        auto folder = makeTemporaryFolder();
        if (!folder) {
            err << "orvelle: cannot make a temporary folder\n";
            return std::nullopt;
        }
        return RunFolder{*folder, true};
    }
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(*data, error);
    if (error || !std::filesystem::is_directory(*data)) {
        err << "orvelle: cannot use " << data->string() << " as the data folder\n";
        return std::nullopt;
    }
    // Made absolute so that a later change of the current directory cannot redirect the run's
    // files.
    return RunFolder{std::filesystem::absolute(*data), false};
}

}  // namespace orvelle
