#include "Folders.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace orvelle {

std::filesystem::path defaultPackage() {
    const char* chosen = std::getenv("ORVELLE_PACKAGE");
    return chosen && *chosen ? std::filesystem::path(chosen)
                             : std::filesystem::path(ORVELLE_PACKAGE_DIR);
}

std::optional<std::filesystem::path> makeKeptTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::nullopt;
    }
    std::string pattern = (base / "orvelle-play-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

}  // namespace orvelle
