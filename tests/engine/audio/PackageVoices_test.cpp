// The stand-in package's sounds: every entry names a voice that is described, and every voice
// is heard without reaching full scale on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/Synth.hpp"
#include "engine/assets/Manifests.hpp"

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string path;
    double seconds;
    std::string voice;
};

// The entries of the package's sound manifests, read as words.
std::vector<Entry> packageEntries(engine::SoundManifest& manifest) {
    std::vector<Entry> entries;
    for (const auto& file : fs::directory_iterator(fs::path(ORVELLE_PACKAGE_DIR) / "sounds.d")) {
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(manifest.load(file.path()).empty()) << file.path();
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            Entry entry;
            // A line counts only if it reads as word, number, word. Most voice lines already fail
            // at the number; the "voice" test also stops one whose name happens to read as a
            // number.
            if (words >> entry.path >> entry.seconds >> entry.voice && entry.path != "voice" &&
                !entry.path.starts_with("#")) {
                entries.push_back(entry);
            }
        }
    }
    return entries;
}

TEST(PackageVoices, EverySoundHasAVoiceThatIsHeardAndNeverClips) {
    engine::SoundManifest manifest;
    const std::vector<Entry> entries = packageEntries(manifest);
    // Without this, an empty folder or a changed line format would let the loop below pass with
    // nothing checked.
    ASSERT_GT(entries.size(), 80u);
    for (const Entry& entry : entries) {
        const engine::Voice* voice = manifest.voice(entry.voice);
        ASSERT_NE(voice, nullptr) << entry.path << " names " << entry.voice;
        engine::SynthStream stream(*voice, entry.seconds);
        const engine::Clip clip = engine::readWhole(stream, 48000 * 60);
        // Rounded, not cut off, to whole frames at 48 kHz: 0.2 s must give 9600.
        EXPECT_EQ(clip.frames(), static_cast<std::size_t>(std::lround(entry.seconds * 48000)))
            << entry.path;
        int peak = 0;
        for (std::int16_t sample : clip.samples) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        // The peak must lie from 3277 to 29490 out of 32767.
        EXPECT_GT(peak, 0.1 * 32767) << entry.path << " is hardly heard";
        EXPECT_LT(peak, 0.9 * 32767) << entry.path << " is too loud on its own";
    }
}

}  // namespace
