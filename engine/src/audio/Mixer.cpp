/*
 * Adds the music and the effect voices into one float block, holds the sum down with a limiter,
 * and turns it into 16-bit samples in a separate last step. Music is pulled from its stream
 * through a window of two frames, while an effect is read from a whole clip by position; both step
 * through their source at its own rate and interpolate linearly. The play and stop calls only set
 * up or flag sounds. It is mix that moves each gain from where the last block ended to its new
 * target and then drops what has stopped or run out.
 */
#include "audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kMusicBlockFrames = 1024;
constexpr float kSlowest = 0.25f;
constexpr float kFastest = 4.0f;
// The limiter holds the sum's peaks at this level; the soft clip starts there too.
constexpr float kCeiling = 0.8f;
// After a loud block the limiter's gain recovers by this factor a block (about 12 dB in
// a third of a second at 60 blocks a second).
constexpr float kRelease = 1.035f;
// The limiter reaches a lower gain within this many frames (1 ms).
constexpr std::size_t kAttackFrames = 48;

// NaN becomes the low bound, as std::clamp would let it through and it would spread into the whole
// sum.
float clamped(float value, float low, float high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

}  // namespace

void Mixer::playMusic(std::unique_ptr<SoundStream> stream, std::string source, bool loop) {
    // Moves the old music to leaving_, where it gets its fading block, before music_ is
    // overwritten below.
    stopMusic();
    auto music = std::make_unique<Music>();
    music->stream = std::move(stream);
    music->source = std::move(source);
    music->loop = loop;
    // Source frames per output frame: a 44100 Hz stream mixed at 48000 Hz moves on 0.91875 of a
    // frame each time.
    music->step = static_cast<double>(music->stream->rate()) / kMixRate;
    music->block.resize(kMusicBlockFrames * static_cast<std::size_t>(music->stream->channels()));
    // Starting at the present volume means the first block does not fade in.
    music->lastGain = musicVolume_;
    // Fills the window before the first mix, which interpolates from frames[0] to frames[1]. The
    // block must already have its size, as this reads into it.
    nextMusicFrame(*music, music->frames[0]);
    nextMusicFrame(*music, music->frames[1]);
    music_ = std::move(music);
}

bool Mixer::musicIs(const std::string& source) const {
    return music_ && music_->source == source;
}

void Mixer::stopMusic() {
    if (music_) {
        music_->stopping = true;
        // There is room for one leaving music: a second change before the next mix replaces the
        // first one at once, without its fade.
        leaving_ = std::move(music_);
    }
}

void Mixer::playEffect(std::shared_ptr<const Clip> clip, const EffectPlay& play) {
    if (!clip || clip->frames() == 0) {
        return;
    }
    if (liveVoices() >= kMaxVoices) {
        // Voices are appended and erased in order, so the first live one is the oldest. The search
        // can't fail, as at least kMaxVoices are live here.
        auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& voice) { return !voice.stopping; });
        oldest->stopping = true;
    }
    // Those fading out are bounded too: past as many again, the oldest of them goes at once.
    if (voices_.size() >= 2 * kMaxVoices) {
        // No more than 32 voices are live at this point, so with 64 in the list some are fading
        // and the search finds one.
        voices_.erase(std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& voice) { return voice.stopping; }));
    }
    const float pan = clamped(play.pan, -1, 1);
    const float gain = clamped(play.gain, 0, 1);
    Voice voice{.clip = std::move(clip), .loop = play.loop};
    // A clip at 24000 Hz with pitch 2 steps 24000 * 2 / 48000 = 1 frame at a time. The clamp keeps
    // the step above zero for any pitch, so a voice can't stand still.
    voice.step =
        voice.clip->rate * static_cast<double>(clamped(play.pitch, kSlowest, kFastest)) / kMixRate;
    // Panning only turns the far side down: pan 0.5 leaves the right at full gain and halves the
    // left, and the centre keeps both full.
    voice.left = gain * std::min(1.0f, 1.0f - pan);
    voice.right = gain * std::min(1.0f, 1.0f + pan);
    // The last gains start at the target, so the effect's attack is not softened by a fade.
    voice.lastLeft = voice.left * effectsVolume_;
    voice.lastRight = voice.right * effectsVolume_;
    voices_.push_back(std::move(voice));
}

void Mixer::stopEffects() {
    for (Voice& voice : voices_) {
        // The voices stay in the list until the next mix has faded them out, though liveVoices
        // stops counting them now.
        voice.stopping = true;
    }
}

std::size_t Mixer::liveVoices() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& voice) { return !voice.stopping; }));
}

void Mixer::mix(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    for (std::unique_ptr<Music>* music : {&leaving_, &music_}) {
        if (*music) {
            mixMusic(**music, stereo);
            // A stopping music has just been taken down to gain 0, so one block is all it needs.
            if ((*music)->stopping || (*music)->ended) {
                music->reset();
            }
        }
    }
    const float volume = clamped(effectsVolume_, 0, 1);
    // mixVoice has to be on the left of the ||: a stopping voice must still be mixed once for its
    // fade before it is erased.
    std::erase_if(voices_,
                  [&](Voice& voice) { return !mixVoice(voice, stereo, volume) || voice.stopping; });
    limit(stereo);
}

bool Mixer::nextMusicFrame(Music& music, float* frame) {
    if (music.blockAt == music.blockFrames) {
        music.blockFrames = music.stream->read(music.block.data(), kMusicBlockFrames);
        // At the end of a looping stream this rewinds and reads once more. If that gives nothing
        // either, the stream is empty and the music ends instead of trying forever.
        if (music.blockFrames == 0 && music.loop) {
            music.stream->rewind();
            music.blockFrames = music.stream->read(music.block.data(), kMusicBlockFrames);
        }
        music.blockAt = 0;
        if (music.blockFrames == 0) {
            music.ended = true;
            frame[0] = frame[1] = 0;
            return false;
        }
    }
    const int channels = music.stream->channels();
    const float* at = music.block.data() + music.blockAt * static_cast<std::size_t>(channels);
    frame[0] = at[0];
    // For mono this is index 0 again, so both sides get the same sample; for stereo it is the
    // right one.
    frame[1] = at[channels - 1];
    ++music.blockAt;
    return true;
}

void Mixer::mixMusic(Music& music, std::span<float> stereo) {
    const std::size_t frames = stereo.size() / kMixChannels;
    const float from = music.lastGain;
    const float to = music.stopping ? 0.0f : clamped(musicVolume_, 0, 1);
    // Once the stream has ended, frames[1] is silence, and the last real frame glides down to it
    // until the fraction passes 1.
    for (std::size_t i = 0; i < frames && !(music.ended && music.fraction >= 1); ++i) {
        // Counting from i + 1 lands the last frame exactly on the target, where the next block
        // takes over from lastGain.
        const float gain =
            from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
        const auto fraction = static_cast<float>(music.fraction);
        for (int channel = 0; channel < kMixChannels; ++channel) {
            const float a = music.frames[0][channel];
            const float b = music.frames[1][channel];
            stereo[i * kMixChannels + channel] += gain * (a + (b - a) * fraction);
        }
        music.fraction += music.step;
        // Shifts the window one source frame for each whole step passed, more than once when the
        // source rate is above the mix rate.
        while (music.fraction >= 1 && !music.ended) {
            music.fraction -= 1;
            std::copy(std::begin(music.frames[1]), std::end(music.frames[1]), music.frames[0]);
            nextMusicFrame(music, music.frames[1]);
        }
    }
    music.lastGain = to;
}

// Returns false once a voice that doesn't loop has run past its clip; the caller then erases it.
bool Mixer::mixVoice(Voice& voice, std::span<float> stereo, float volumeTo) {
    const std::size_t frames = stereo.size() / kMixChannels;
    const Clip& clip = *voice.clip;
    const std::size_t length = clip.frames();
    const std::int16_t* samples = clip.samples.data();
    constexpr float kUnit = 1.0f / 32767;
    const bool mono = clip.channels == 1;
    const float fromLeft = voice.lastLeft;
    const float fromRight = voice.lastRight;
    const float toLeft = voice.stopping ? 0.0f : voice.left * volumeTo;
    const float toRight = voice.stopping ? 0.0f : voice.right * volumeTo;
    const float stepLeft = (toLeft - fromLeft) / static_cast<float>(frames);
    const float stepRight = (toRight - fromRight) / static_cast<float>(frames);
    float* out = stereo.data();
    for (std::size_t i = 0; i < frames; ++i) {
        // Below length here: playEffect refuses empty clips, and the end of this loop wraps the
        // position or returns.
        const auto index = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The frame after the last is the first again when looping, else silence.
        const std::size_t next = index + 1 < length ? index + 1 : voice.loop ? 0 : length;
        const float gainLeft = fromLeft + stepLeft * static_cast<float>(i + 1);
        const float gainRight = fromRight + stepRight * static_cast<float>(i + 1);
        if (mono) {
            const float a = samples[index];
            const float b = next < length ? samples[next] : 0.0f;
            const float value = (a + (b - a) * fraction) * kUnit;
            out[2 * i] += gainLeft * value;
            out[2 * i + 1] += gainRight * value;
        } else {
            for (std::size_t channel = 0; channel < 2; ++channel) {
                const float a = samples[2 * index + channel];
                const float b = next < length ? samples[2 * next + channel] : 0.0f;
                out[2 * i + channel] +=
                    (channel == 0 ? gainLeft : gainRight) * (a + (b - a) * fraction) * kUnit;
            }
        }
        voice.position += voice.step;
        if (voice.position >= static_cast<double>(length)) {
            if (!voice.loop) {
                return false;
            }
            // Keeps the part past the end, so the loop stays in time: 101.5 in a clip of 100
            // frames becomes 1.5. fmod also copes with a step longer than the clip.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
    }
    voice.lastLeft = toLeft;
    voice.lastRight = toRight;
    return true;
}

void Mixer::limit(std::span<float> stereo) {
    float peak = 0;
    for (float sample : stereo) {
        peak = std::max(peak, std::abs(sample));
    }
    const float from = limiterGain_;
    // A peak of 1.6 at gain 1 would pass the ceiling, so the gain falls to 0.8 / 1.6 = 0.5. A
    // following quiet block brings it to 0.5175. The division can't meet a zero peak, as silence
    // takes the other branch.
    const float to = peak * from > kCeiling ? kCeiling / peak : std::min(1.0f, from * kRelease);
    const std::size_t frames = stereo.size() / kMixChannels;
    for (std::size_t i = 0; i < frames; ++i) {
        // A falling gain gets there in the first 48 frames and then holds; a rising one is spread
        // over the whole block. Samples that still pass the ceiling meanwhile are bent by
        // limitToPcm.
        const float gain = to < from && i < kAttackFrames
                               ? from + (to - from) * static_cast<float>(i + 1) / kAttackFrames
                           : to < from ? to
                                       : from + (to - from) * static_cast<float>(i + 1) /
                                                    static_cast<float>(frames);
        stereo[i * kMixChannels] *= gain;
        stereo[i * kMixChannels + 1] *= gain;
    }
    limiterGain_ = to;
}

void limitToPcm(std::span<const float> mixed, std::span<std::int16_t> pcm) {
    // The curve flattens out at 99% of full scale: no sample is ever clipped.
    constexpr float kRoom = 0.99f - kCeiling;
    for (std::size_t i = 0; i < mixed.size() && i < pcm.size(); ++i) {
        const float sample = mixed[i];
        const float size = std::abs(sample);
        // A size of 1.0 becomes 0.8 + 0.19 * tanh(0.2 / 0.19), about 0.949.
        const float bent =
            size <= kCeiling ? size : kCeiling + kRoom * std::tanh((size - kCeiling) / kRoom);
        const float scaled = std::copysign(bent, sample) * 32767.0f;
        // The cast drops the fraction, so half is added away from zero first to round to the
        // nearest value.
        pcm[i] = static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f);
    }
}

}  // namespace engine
