#include "audio/SoundBank.hpp"

#include <algorithm>
#include <variant>

#include "audio/SoundFile.hpp"
#include "audio/Synth.hpp"
#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

namespace {

// Whole effects kept for playing again, beyond those playing now: about 40 s of mono sound
// (the story's effects take half as much again; the least used are made anew).
constexpr std::size_t kKeptBytes = 4u << 20;
// An effect longer than this is cut: effects are short, music is streamed.
constexpr double kLongestEffect = 20;

std::size_t bytesOf(const Clip& clip) {
    return clip.samples.size() * sizeof(std::int16_t);
}

}  // namespace

SoundSource SoundBank::find(std::string_view name) {
    const Files& files = engine_.files();
    const SoundManifest& manifest = engine_.sounds();
    // A name counts as found if a manifest lists it or a file exists, so a sound that is only
    // described can already be asked for.
    const auto resolved = files.resolve(name, [&](const std::string& candidate) {
        return manifest.find(candidate) != nullptr || files.hasFile(candidate);
    });
    if (!resolved) {
        engine_.reportFault("sound", std::string(name), files.describeLookup(name));
        return {};
    }
    SoundSource source{.key = *resolved, .file = std::nullopt, .entry = manifest.find(*resolved)};
    // The manifest's length holds until a file that decodes replaces it with its own.
    source.seconds = source.entry ? source.entry->seconds : 0;
    if (files.hasFile(*resolved)) {
        const std::filesystem::path file = files.locate(*resolved);
        if (const Probe& found = probe(name, file); found.decodes) {
            source.file = file;
            source.seconds = found.seconds;
        }
    }
    return source;
}

const SoundBank::Probe& SoundBank::probe(std::string_view name, const std::filesystem::path& file) {
    auto known = probes_.find(file);
    if (known != probes_.end()) {
        return known->second;
    }
    Probe probe;
    auto opened = SoundFile::open(file);
    if (auto* sound = std::get_if<std::unique_ptr<SoundFile>>(&opened)) {
        probe = {.decodes = true, .seconds = (*sound)->seconds()};
    } else {
        engine_.reportFault(
            "sound", std::string(name), file.generic_string(),
            "cannot be decoded: " + std::get<std::string>(opened) + "; a stand-in plays");
    }
    // Failures are remembered as well, so a bad file is opened here and reported only once.
    return probes_.emplace(file, probe).first->second;
}

std::shared_ptr<const Clip> SoundBank::clip(const SoundSource& source) {
    if (auto kept = clips_.find(source.key); kept != clips_.end()) {
        kept->second.used = ++uses_;
        return kept->second.clip;
    }
    std::unique_ptr<SoundStream> sound = stream(source);
    auto made = std::make_shared<const Clip>(
        readWhole(*sound, static_cast<std::size_t>(kLongestEffect * sound->rate())));
    // Only a SoundFile has an error to ask for, and it is asked after the reading because decoding
    // may fail partway. source.file is set whenever the stream is a SoundFile. What was read is
    // still kept and played.
    if (const auto* file = dynamic_cast<const SoundFile*>(sound.get());
        file && !file->error().empty()) {
        engine_.reportFault("sound", source.key, source.file->generic_string(),
                            "cannot be decoded: " + file->error());
    }
    keep(source.key, made);
    return made;
}

void SoundBank::keep(const std::string& key, std::shared_ptr<const Clip> clip) {
    // The key must be new, as clip makes sure by looking it up first; replacing an entry would
    // count its bytes twice.
    keptBytes_ += bytesOf(*clip);
    clips_[key] = Kept{std::move(clip), ++uses_};
    // The least recently used that nothing plays give way, until the rest fit.
    while (keptBytes_ > kKeptBytes) {
        auto oldest = clips_.end();
        for (auto at = clips_.begin(); at != clips_.end(); ++at) {
            // A use count of 1 means that only this map holds the clip. The one just added is also
            // held by the caller, so it can't be the one to go.
            if (at->second.clip.use_count() == 1 &&
                (oldest == clips_.end() || at->second.used < oldest->second.used)) {
                oldest = at;
            }
        }
        // Everything left is in use, so the budget stays exceeded until a later call finds clips
        // to drop.
        if (oldest == clips_.end()) {
            return;
        }
        // The size must be taken off before the erase, which frees the clip.
        keptBytes_ -= bytesOf(*oldest->second.clip);
        clips_.erase(oldest);
    }
}

std::unique_ptr<SoundStream> SoundBank::stream(const SoundSource& source) {
    if (source.file) {
        auto opened = SoundFile::open(*source.file);
        if (auto* sound = std::get_if<std::unique_ptr<SoundFile>>(&opened)) {
            return std::move(*sound);
        }
    }
    // Also reached when a file that was fine at the probe can't be opened now.
    return standIn(source);
}

std::unique_ptr<SoundStream> SoundBank::standIn(const SoundSource& source) const {
    const SoundEntry* entry = source.entry;
    const Voice* voice =
        entry && !entry->voice.empty() ? engine_.sounds().voice(entry->voice) : nullptr;
    // Only a voice that is named but not described is a fault; an entry that names none gets the
    // plain voice without a report.
    if (entry && !entry->voice.empty() && !voice) {
        engine_.reportFault("sound", source.key, "the sound manifests' voices",
                            "no line describes the voice \"" + entry->voice + "\"");
    }
    const double seconds = entry ? entry->seconds : 0.15;
    return std::make_unique<SynthStream>(voice ? *voice : plainVoice(), seconds);
}

}  // namespace engine
