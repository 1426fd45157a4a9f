#include "engine/store/FileReplacement.hpp"

#include <unistd.h>

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

FileReplacement::FileReplacement(fs::path target)
    : target_(std::move(target)), temporary_(target_) {
    temporary_ += ".tmp";
}

FileReplacement::~FileReplacement() {
    if (!committed_) {
        // unlink, not remove: a folder that stands in the temporary file's place is not ours.
        ::unlink(temporary_.c_str());
    }
}

bool FileReplacement::commit() {
    std::error_code error;
    fs::rename(temporary_, target_, error);
    committed_ = !error;
    return committed_;
}

bool copyReplacing(const fs::path& source, const fs::path& target) {
    FileReplacement replacement(target);
    std::error_code error;
    fs::copy_file(source, replacement.temporary(), fs::copy_options::overwrite_existing, error);
    return !error && replacement.commit();
}

}  // namespace engine
