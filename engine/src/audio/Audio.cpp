/*
 * Keeps the state of music and effects against the engine's clock, without producing sound itself.
 * Each change of state is pushed to the event list and also recorded with the engine. Nothing is
 * told when an effect ends: that is worked out on demand from its start time and the length the
 * sound manifest gives.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

namespace {

// Durations that are whole frames end exactly on their frame despite rounding in the clock.
constexpr double kTimeEpsilon = 1e-9;

std::string yesNo(bool value) {
    return value ? "true" : "false";
}

// Stream formatting keeps six significant digits, so a float volume of 0.7 is written "0.7" and
// not 0.699999988.
std::string shortNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

}  // namespace

Audio::Audio(Engine& engine) : engine_(engine) {}

double Audio::now() const {
    return engine_.time();
}

// Seconds the sound lasts, accepting a name that is in the manifest or exists as a file. A name
// that resolves to neither is reported as a fault and counts as 0 seconds.
double Audio::lengthOf(std::string_view file) {
    const Files& files = engine_.files();
    const SoundManifest& manifest = engine_.sounds();
    const auto resolved = files.resolve(file, [&](const std::string& candidate) {
        return manifest.find(candidate) != nullptr || files.hasFile(candidate);
    });
    if (!resolved) {
        engine_.reportFault("sound", std::string(file), files.describeLookup(file));
        return 0;
    }
    // A real sound file without a manifest entry has no known length: it counts as ended.
    const SoundEntry* entry = manifest.find(*resolved);
    return entry ? entry->seconds : 0;
}

void Audio::playMusic(std::string_view file, bool loop) {
    // Called only for its fault report on an unknown name; the music counts as playing either way.
    lengthOf(file);
    musicFile_ = std::string(file);
    musicPlaying_ = true;
    events_.push(AudioEvent{.kind = AudioEvent::Kind::MusicStarted,
                            .time = now(),
                            .file = musicFile_,
                            .loop = loop,
                            .volume = musicVolume_});
    engine_.record("music", {{"file", musicFile_}, {"loop", yesNo(loop)}});
}

void Audio::stopMusic() {
    // The file name is kept, so the event below and later volume events can still name it.
    musicPlaying_ = false;
    events_.push(AudioEvent{.kind = AudioEvent::Kind::MusicStopped,
                            .time = now(),
                            .file = musicFile_,
                            .volume = musicVolume_});
    engine_.record("music stopped");
}

std::optional<std::string> Audio::music() const {
    if (!musicPlaying_) {
        return std::nullopt;
    }
    return musicFile_;
}

void Audio::setMusicVolume(float volume) {
    // NaN is caught first because clamp would hand it through unchanged.
    musicVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    events_.push(AudioEvent{.kind = AudioEvent::Kind::MusicVolume,
                            .time = now(),
                            .file = musicFile_,
                            .volume = musicVolume_});
    engine_.record("music volume", {{"volume", shortNumber(musicVolume_)}});
}

int Audio::playEffect(std::string_view file, bool loop, [[maybe_unused]] float pitch,
                      [[maybe_unused]] float pan, [[maybe_unused]] float gain) {
    const double seconds = lengthOf(file);
    // Effects that can no longer be cut are of no further interest.
    std::erase_if(effects_, [&](const Effect& effect) { return !stillPlaying(effect); });
    // Taken from a counter that only goes up, so a later effect doesn't reuse the id of an ended
    // one.
    const int id = nextEffect_++;
    effects_.push_back(
        {.id = id, .file = std::string(file), .loop = loop, .started = now(), .seconds = seconds});
    events_.push(AudioEvent{.kind = AudioEvent::Kind::EffectStarted,
                            .time = now(),
                            .file = std::string(file),
                            .loop = loop,
                            .effectId = id});
    engine_.record("effect started", {{"file", std::string(file)}, {"loop", yesNo(loop)}});
    return id;
}

void Audio::stopAllEffects() {
    // Listed before the marking below, after which no effect would count as playing. The marked
    // entries stay until the next playEffect drops them.
    std::vector<std::string> cut = playingEffects();
    for (Effect& effect : effects_) {
        effect.stopped = true;
    }
    // Must come before the push, which moves the list away.
    engine_.record("effects stopped", {{"cut", joined(cut)}});
    events_.push(
        AudioEvent{.kind = AudioEvent::Kind::EffectsStopped, .time = now(), .cut = std::move(cut)});
}

// In starting order; a file playing twice is listed twice.
std::vector<std::string> Audio::playingEffects() const {
    std::vector<std::string> playing;
    for (const Effect& effect : effects_) {
        if (stillPlaying(effect)) {
            playing.push_back(effect.file);
        }
    }
    return playing;
}

bool Audio::stillPlaying(const Effect& effect) const {
    if (effect.stopped) {
        return false;
    }
    // A loop lasts until stopped, even with a length of 0, while a single effect of length 0 has
    // ended at once. One started at 2.0 for 0.5 seconds has ended by 2.5, even if the clock reads
    // 2.4999999999.
    return effect.loop || now() < effect.started + effect.seconds - kTimeEpsilon;
}

}  // namespace engine
