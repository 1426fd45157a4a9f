#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace enginetest {

// A fresh, empty directory (in the system's temporary folder, or in `parent`) that is removed
// with the object.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "orvelle-test",
                        const std::filesystem::path& parent = {}) {
        std::string pattern = ((parent.empty() ? std::filesystem::temp_directory_path() : parent) /
                               (prefix + "-XXXXXX"))
                                  .string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("TempFolder: cannot create " + pattern);
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace enginetest
