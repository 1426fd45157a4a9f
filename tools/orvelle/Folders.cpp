/*
 * Settles where a run reads from and where it writes. The package and the window module are found
 * relative to the running executable, while output goes to a folder the caller names or to a new
 * temporary one. A package is recognised by the presence of at least one layout or manifest, whose
 * contents are not read here.
 */
#include "Folders.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

namespace orvelle {

namespace {

// Installed as <prefix>/bin/orvelle beside <prefix>/share/orvelle/package and
// <prefix>/lib/orvelle; the build tree keeps the same shape, so one rule serves both and no
// source path is compiled in.
std::filesystem::path prefix() {
    // On Linux this link leads to the running executable, so /opt/x/bin/orvelle gives /opt/x
    // whatever the working directory. If the link cannot be read, the prefix is empty and paths
    // built on it are relative.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path();
}

namespace fs = std::filesystem;

// Whether `folder` directly holds a file whose name ends in `extension`.
bool holdsFiles(const fs::path& folder, std::string_view extension) {
    // A folder that is missing or cannot be opened sets the error code instead of throwing, and
    // counts as holding no files.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == extension && it->is_regular_file(error)) {
            return true;
        }
    }
    return false;
}

bool holdsManifest(const fs::path& folder, std::string_view kind) {
    std::error_code error;
    const std::string name(kind);
    return fs::is_regular_file(folder / (name + ".txt"), error) ||
           holdsFiles(folder / (name + ".d"), ".txt");
}

}  // namespace

std::optional<std::string> packageProblem(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return "orvelle: no package at " + folder.string();
    }
    // One hit is enough, so a package with only sounds passes. Layouts may lie in the folder
    // itself or in scenes/.
    if (holdsFiles(folder, ".csb") || holdsFiles(folder / "scenes", ".csb") ||
        holdsManifest(folder, "pictures") || holdsManifest(folder, "sounds")) {
        return std::nullopt;
    }
    return "orvelle: " + folder.string() +
           " is not a package: it holds no layouts (scenes/*.csb), no picture manifest "
           "(pictures.txt, pictures.d/*.txt) and no sound manifest (sounds.txt, sounds.d/*.txt)";
}

std::filesystem::path defaultPackage() {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("ORVELLE_PACKAGE"); chosen && *chosen) {
        return chosen;
    }
    return prefix() / "share" / "orvelle" / "package";
}

std::filesystem::path windowModuleFile() {
    // The macro must hold a relative path: joining an absolute one would discard the prefix.
    return prefix() / ORVELLE_WINDOW_MODULE;
}

std::optional<std::filesystem::path> makeTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    // mkdtemp overwrites the trailing X's in place, so it needs a writable string, which
    // afterwards holds the name of the folder it made.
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
    std::filesystem::create_directories(*data, error);
    // Creating a folder that already exists is not an error, so a data folder can be used again.
    if (error || !std::filesystem::is_directory(*data)) {
        err << "orvelle: cannot use " << data->string() << " as the data folder\n";
        return std::nullopt;
    }
    // Made absolute so that a later change of working directory does not move it.
    return RunFolder{std::filesystem::absolute(*data), false};
}

}  // namespace orvelle
