#include "FuzzSupport.hpp"

#include <unistd.h>

#include <string>
#include <vector>

namespace fuzzing {

namespace {

// Removes the process's scratch folders when it exits.
struct Scratch {
    std::vector<std::filesystem::path> folders;
    ~Scratch() {
        std::error_code ignored;
        for (const auto& folder : folders) {
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

}  // namespace

std::filesystem::path scratchFolder(std::string_view name) {
    // A file replaced by a rename is written back at once on a disk; memory keeps up with
    // millions of inputs.
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, ec) ? memory : std::filesystem::temp_directory_path();
    std::filesystem::path folder =
        base / ("orvelle-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    static Scratch scratch;
    scratch.folders.push_back(folder);
    return folder;
}

}  // namespace fuzzing
