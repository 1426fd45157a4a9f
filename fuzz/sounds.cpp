// The sound manifest and its lookups.
#include "FuzzSupport.hpp"
#include "engine/assets/Manifests.hpp"

// Parses the input as a sound manifest, whatever the parse returns, then looks up four fixed paths
// and aborts if a found entry's seconds are negative.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SoundManifest manifest;
    (void)manifest.parse(fuzzing::textOf(data, size), "sounds.txt");
    for (const char* path : {"sounds/bg.mp3", "sounds/selection1.mp3", "", "*"}) {
        if (const engine::SoundEntry* entry = manifest.find(path)) {
            fuzzing::require(entry->seconds >= 0);
        }
    }
    return 0;
}
