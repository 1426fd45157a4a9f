#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "host/SilentPlatform.hpp"

// What the fuzzers share: the input as text, a check that stops the run the way a sanitizer
// does, and a scratch folder.
namespace fuzzing {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: the fuzzer reports it as a crash.
inline void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A private folder of this process in memory (else under the temporary directory), made on
// first use.
std::filesystem::path scratchFolder(std::string_view name);

}  // namespace fuzzing
