/*
 * Carries out the requests for music and effects and keeps its own account of what is playing. The
 * account follows the engine's clock and the lengths the bank reports, so it works the same when
 * there is no output to hear. Music requests, effect starts and effect stops are also pushed as
 * events and recorded with the engine. Once a frame, advanceFrame turns the elapsed time into
 * whole sound frames, has the mixer fill them and writes them out as 16-bit samples.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "audio/Mixer.hpp"
#include "audio/SoundBank.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

namespace {

// Durations that are whole frames end exactly on their frame despite rounding in the clock.
constexpr double kTimeEpsilon = 1e-9;

std::string yesNo(bool value) {
    return value ? "true" : "false";
}

// A stream's default six significant digits keep float noise out of the record: 0.7f prints as
// 0.7, not 0.699999988.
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

Audio::Audio(Engine& engine)
    : engine_(engine),
      bank_(std::make_unique<SoundBank>(engine)),
      mixer_(std::make_unique<Mixer>()) {}

Audio::~Audio() = default;

double Audio::now() const {
    return engine_.time();
}

void Audio::advanceFrame(double seconds, bool paused) {
    // Without an output no frames are owed, so none pile up.
    if (!output_) {
        return;
    }
    // Whole frames of sound a block; 1/60 s is 800 of them.
    owedFrames_ += seconds * kSoundRate;
    // If rounding leaves 799.9999999999 frames owed, the epsilon still makes it 800. The count
    // owed then dips just below zero, and the next call evens it out.
    const auto frames = static_cast<std::size_t>(std::floor(owedFrames_ + kTimeEpsilon));
    owedFrames_ -= static_cast<double>(frames);
    // The block starts as silence, and that is what a paused frame writes. The mixer is not
    // advanced meanwhile, so the sounds go on later from where they were.
    mixed_.assign(frames * kSoundChannels, 0.0f);
    if (!paused) {
        mixer_->mix(mixed_);
    }
    pcm_.resize(mixed_.size());
    limitToPcm(mixed_, pcm_);
    output_->write(pcm_);
}

void Audio::playMusic(std::string_view file, bool loop) {
    const SoundSource source = bank_->find(file);
    // The music already playing goes on: every scene asks for its own.
    if (output_ && !(loop && mixer_->musicIs(source.key))) {
        // Only a looping request can leave the same music running; a request to play once starts
        // it from the beginning.
        mixer_->playMusic(bank_->stream(source), source.key, loop);
    }
    // Noted and announced even without an output, or when the mixer was left alone, so music() and
    // the events follow the requests.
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
    mixer_->stopMusic();
    // musicFile_ keeps its name for the event below; music() goes by this flag instead.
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
    // NaN needs its own test because std::clamp would hand it back unchanged.
    musicVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    mixer_->setMusicVolume(musicVolume_);
    events_.push(AudioEvent{.kind = AudioEvent::Kind::MusicVolume,
                            .time = now(),
                            .file = musicFile_,
                            .volume = musicVolume_});
    engine_.record("music volume", {{"volume", shortNumber(musicVolume_)}});
}

int Audio::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    const SoundSource source = bank_->find(file);
    if (output_) {
        mixer_->playEffect(bank_->clip(source),
                           {.loop = loop, .pitch = pitch, .pan = pan, .gain = gain});
    }
    // Taken from the source rather than the clip, which is only made when there is an output.
    const double seconds = source.seconds;
    // Effects that can no longer be cut are of no further interest.
    std::erase_if(effects_, [&](const Effect& effect) { return !stillPlaying(effect); });
    // Ids count up and are not reused after an effect is dropped from the list.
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

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    mixer_->setEffectsVolume(effectsVolume_);
}

void Audio::stopAllEffects() {
    mixer_->stopEffects();
    // Must come before the loop: once marked as stopped, an effect no longer counts as playing and
    // the list would be empty.
    std::vector<std::string> cut = playingEffects();
    for (Effect& effect : effects_) {
        effect.stopped = true;
    }
    // Recorded before the event is pushed, as the push moves the names away.
    engine_.record("effects stopped", {{"cut", joined(cut)}});
    events_.push(
        AudioEvent{.kind = AudioEvent::Kind::EffectsStopped, .time = now(), .cut = std::move(cut)});
}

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
    return effect.loop || now() < effect.started + effect.seconds - kTimeEpsilon;
}

}  // namespace engine
