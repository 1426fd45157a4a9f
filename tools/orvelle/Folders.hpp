#pragma once

#include <filesystem>
#include <optional>

namespace orvelle {

// The package to play: the environment variable ORVELLE_PACKAGE when set, else the one
// beside the program (../share/orvelle/package from the folder it stands in).
std::filesystem::path defaultPackage();

// A fresh folder under the system's temporary directory for one run's photos and stored
// settings (the caller decides whether it stays); nullopt when none can be made.
std::optional<std::filesystem::path> makeTemporaryFolder();

}  // namespace orvelle
