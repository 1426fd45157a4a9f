#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace orvelle {

// The package to play: the environment variable ORVELLE_PACKAGE when set, else the one
// beside the program (../share/orvelle/package from the folder it stands in).
std::filesystem::path defaultPackage();

// Why `folder` cannot be played as a package, as a line for the error output: it is not a
// folder, or it holds none of the files a package is made of (layouts, a picture or a sound
// manifest). Nullopt for a package.
std::optional<std::string> packageProblem(const std::filesystem::path& folder);

// The module `orvelle window` shows its window with, beside the program as the package is
// (../lib/orvelle/orvelle-window.so from the folder it stands in).
std::filesystem::path windowModuleFile();

// A fresh folder under the system's temporary directory for one run's photos and stored
// settings (the caller decides whether it stays); nullopt when none can be made.
std::optional<std::filesystem::path> makeTemporaryFolder();

// Where a run writes, and what becomes of the folder at the end.
struct RunFolder {
    std::filesystem::path path;
    bool temporary = false;
};

// `data` (made when missing), or a fresh temporary folder; nullopt, with the reason on
// `err`, when neither can be had.
std::optional<RunFolder> runFolder(const std::optional<std::filesystem::path>& data,
                                   std::ostream& err);

}  // namespace orvelle
