#pragma once

#include <filesystem>
#include <optional>

namespace orvelle {

// The package to play: the environment variable ORVELLE_PACKAGE when set, else the one
// beside the program (../share/orvelle/package from the folder it stands in).
std::filesystem::path defaultPackage();

// A fresh folder under the system's temporary directory, kept after the run so that its
// photos and stored settings can be looked at; nullopt when none can be made.
std::optional<std::filesystem::path> makeKeptTemporaryFolder();

}  // namespace orvelle
