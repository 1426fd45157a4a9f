// The picture manifest, and the lookups and colours made from what it read.
#include "FuzzSupport.hpp"
#include "engine/assets/Manifests.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PictureManifest manifest;
    (void)manifest.parse(fuzzing::textOf(data, size), "pictures.txt");
    for (const char* path : {"dressUp/bg.png", "upperDress/3.png", "a/b/12.png", "", "x"}) {
        if (const engine::PictureEntry* entry = manifest.find(path)) {
            fuzzing::require(entry->size.width > 0 && entry->size.height > 0);
            (void)engine::colorForPath(path, entry->colorGroup);
        }
    }
    return 0;
}
