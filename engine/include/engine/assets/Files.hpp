#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the package's files are found. A name is looked up at the package root, then under
// each search path in the order they were added; a path into the writable folder is used as
// it stands.
class Files {
  public:
    Files(std::filesystem::path packageRoot, std::filesystem::path writableFolder);

    const std::filesystem::path& packageRoot() const { return root_; }
    const std::filesystem::path& writableFolder() const { return writable_; }

    // Appended behind the earlier paths.
    void addSearchPath(std::string path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The package-relative names that `name` may stand for, in lookup order. A name that
    // would leave the package (an absolute path outside the writable folder, "..") has none.
    std::vector<std::string> candidates(std::string_view name) const;
    // The first candidate for which `exists` holds (given a package-relative name).
    template <class Exists>
    std::optional<std::string> resolve(std::string_view name, Exists exists) const {
        for (const std::string& candidate : candidates(name)) {
            if (exists(candidate)) {
                return candidate;
            }
        }
        return std::nullopt;
    }
    // The file on disk a candidate stands for: under the package root, or the writable-folder
    // path as it is.
    std::filesystem::path locate(std::string_view candidate) const;
    // Whether a candidate stands for a real file on disk (a folder or nothing is not one).
    bool hasFile(std::string_view candidate) const;
    // A real file of the package or of the writable folder, resolved through the search paths.
    std::optional<std::filesystem::path> findFile(std::string_view name) const;
    // Whether `name` points into the writable folder.
    bool inWritableFolder(std::string_view name) const;
    // "a, b, c": the places a name was looked for, for fault reports.
    std::string describeLookup(std::string_view name) const;

  private:
    std::filesystem::path root_;
    std::filesystem::path writable_;
    std::vector<std::string> searchPaths_;
};

// The whole content of a file on disk; nullopt when it cannot be opened or read through.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace engine
