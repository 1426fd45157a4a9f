/*
 * Turns asset names into paths on disk. A relative name gives an ordered list of candidates, the
 * name itself and then the name under each search path, while an absolute name counts only when it
 * lies below the writable folder. findFile hands hasFile to resolve as its test and passes the
 * chosen candidate through locate.
 */
#include "engine/assets/Files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A name stays inside the package when it is relative and never steps up a level.
bool staysInside(const fs::path& name) {
    // Both root checks are needed: on Windows "C:a.png" counts as relative yet names a drive.
    return name.is_relative() && !name.has_root_name() &&
           std::none_of(name.begin(), name.end(),
                        [](const fs::path& part) { return part == ".."; });
}

}  // namespace

Files::Files(fs::path packageRoot, fs::path writableFolder)
    : root_(std::move(packageRoot)), writable_(std::move(writableFolder)) {}

void Files::addSearchPath(std::string path) {
    // "sounds/" and "sounds" are one place; candidates join with a single '/'.
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    searchPaths_.push_back(std::move(path));
}

std::vector<std::string> Files::candidates(std::string_view name) const {
    if (inWritableFolder(name)) {
        return {std::string(name)};
    }
    const fs::path asPath(name);
    if (name.empty() || !staysInside(asPath)) {
        return {};
    }
    std::vector<std::string> found{std::string(name)};
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = searchPath + "/" + std::string(name);
        // Search paths are stored unchecked, so the joined name is tested here: a search path of
        // "../x" adds no candidate.
        if (staysInside(fs::path(candidate))) {
            found.push_back(std::move(candidate));
        }
    }
    return found;
}

fs::path Files::locate(std::string_view candidate) const {
    return inWritableFolder(candidate) ? fs::path(candidate) : root_ / fs::path(candidate);
}

bool Files::hasFile(std::string_view candidate) const {
    // With an error code, a missing file reads as false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(locate(candidate), error);
}

std::optional<fs::path> Files::findFile(std::string_view name) const {
    auto found = resolve(name, [this](const std::string& c) { return hasFile(c); });
    if (!found) {
        return std::nullopt;
    }
    return locate(*found);
}

bool Files::inWritableFolder(std::string_view name) const {
    const fs::path asPath(name);
    if (!asPath.is_absolute() || writable_.empty()) {
        return false;
    }
    // Tested before normalising, which would fold "/tmp/w/../w/a" into an accepted path and hide
    // the step up.
    if (std::any_of(asPath.begin(), asPath.end(),
                    [](const fs::path& part) { return part == ".."; })) {
        return false;
    }
    // Component by component, so that "/tmp/w" does not claim "/tmp/wx/a".
    const fs::path folder = writable_.lexically_normal();
    const fs::path file = asPath.lexically_normal();
    auto [folderEnd, fileAt] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    // A folder written "/tmp/w/" ends in an empty component, which stops the match against "a" in
    // "/tmp/w/a" yet still counts as a prefix. The file must have a component left over, so the
    // folder itself is refused.
    const bool folderIsPrefix = folderEnd == folder.end() || folderEnd->empty();
    return folderIsPrefix && fileAt != file.end() && !fileAt->empty();
}

std::string Files::describeLookup(std::string_view name) const {
    if (name.empty()) {
        return "nowhere: the name is empty";
    }
    const std::vector<std::string> places = candidates(name);
    if (places.empty()) {
        return "nowhere: the name leaves the package";
    }
    std::string text;
    for (const std::string& place : places) {
        text += text.empty() ? place : ", " + place;
    }
    return text;
}

std::optional<std::string> readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on the input, so it comes back as
    // an empty string.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace engine
