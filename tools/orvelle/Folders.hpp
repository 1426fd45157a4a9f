#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace orvelle {

// The package to play: the environment variable ORVELLE_PACKAGE when set, else the one
// beside the program (../share/orvelle/package from the folder it stands in).
std::filesystem::path defaultPackage();

// A fresh folder under the system's temporary directory, kept after the run so that its
// photos and stored settings can be looked at; nullopt when none can be made.
std::optional<std::filesystem::path> makeKeptTemporaryFolder();

// The writable folder a command was given (made when missing), or a fresh kept temporary one
// when none; nullopt, with the reason on `err`, when it cannot be had.
std::optional<std::filesystem::path> dataFolder(const std::optional<std::filesystem::path>& data,
                                                std::ostream& err);

}  // namespace orvelle
