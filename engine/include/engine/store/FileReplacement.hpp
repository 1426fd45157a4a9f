#pragma once

#include <filesystem>

namespace engine {

// A new file that takes the place of `target` in one step. It is written beside the target,
// under the target's name with ".tmp" after it, and commit() renames it over the target: the
// target always holds its old whole content or the new one, whenever the process dies. Until
// then the target is untouched; a replacement that ends uncommitted removes its file.
class FileReplacement {
  public:
    explicit FileReplacement(std::filesystem::path target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new content is written, before commit().
    const std::filesystem::path& temporary() const { return temporary_; }
    // Puts the written file in the target's place; false when it cannot be (the target is
    // then as it was).
    [[nodiscard]] bool commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

// Copies `source` over `target` through a FileReplacement; false, the target as it was, when
// the copy or the rename fails.
[[nodiscard]] bool copyReplacing(const std::filesystem::path& source,
                                 const std::filesystem::path& target);

}  // namespace engine
