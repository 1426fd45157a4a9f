/*
 * Turns a voice into sound block by block, and gathers a stream into a 16-bit clip. The
 * constructor flattens the voice's pieces into one list of notes measured in frames; read() then
 * mixes in those that overlap the block asked for. Oscillator phase, noise state and filter level
 * live in each note between blocks, so blocks must be rendered in order and rewind() resets them
 * all together. Notes add up without a limit here; readWhole() clamps when it converts.
 */
#include "audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Fades that keep the edges of a note from clicking.
constexpr double kEdgeSeconds = 0.005;
constexpr double kPluckAttack = 0.003;
constexpr double kSecondsPerFrame = 1.0 / kMixRate;

// The loudness of a note `t` seconds into its `length`; `decay` is exp(-4 t / length).
double envelope(VoiceEnvelope shape, double t, double length, double decay) {
    // A quarter of the length at most, so the two fades never meet: a 0.01 s note fades over
    // 0.0025 s at each end.
    const double edge = std::min(kEdgeSeconds, length / 4);
    const double edges = t > edge && length - t > edge ? 1.0 : std::min(t, length - t) / edge;
    switch (shape) {
        case VoiceEnvelope::Even:
            return edges;
        case VoiceEnvelope::Pluck:
            // The decay has fallen to exp(-4), about 0.018, by the note's end; the closing fade
            // takes that remainder to zero.
            return (t < kPluckAttack ? t / kPluckAttack : 1.0) * decay *
                   (length - t > edge ? 1.0 : (length - t) / edge);
        case VoiceEnvelope::Swell:
            return std::sin(std::numbers::pi * t / length);
    }
    return edges;
}

// sin(2π phase) for a phase in [0, 1) by a polynomial (error below 0.001, far under
// hearing), a third of the cost of std::sin in the synthesis loop.
double fastSine(double phase) {
    // Folded into [-0.25, 0.25] of a turn, where the odd polynomial holds.
    double x = phase < 0.25 ? phase : phase < 0.75 ? 0.5 - phase : phase - 1.0;
    // From turns to radians: phase 0.6 folds to -0.1, which gives about -0.588.
    x *= kTwoPi;
    const double x2 = x * x;
    return x * (1.0 - x2 * (1.0 / 6 - x2 * (1.0 / 120 - x2 / 5040)));
}

double wave(VoiceWave shape, double phase) {
    switch (shape) {
        case VoiceWave::Sine:
            return fastSine(phase);
        case VoiceWave::Triangle:
            return 4 * std::abs(phase - 0.5) - 1;
        case VoiceWave::Square:
            return phase < 0.5 ? 0.6 : -0.6;
        case VoiceWave::Saw:
            return 2 * phase - 1;
        default:
            // Noise has no phase; renderInto() makes it before it would come here.
            return 0;
    }
}

bool isNoise(VoiceWave shape) {
    return shape == VoiceWave::WhiteNoise || shape == VoiceWave::LowNoise ||
           shape == VoiceWave::HighNoise;
}

// xorshift: the same noise on every run, from the note's own seed.
float nextNoise(std::uint32_t& state) {
    // A state of 0 would stay 0 for good, so seeds must be nonzero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// The manifest's numbers are held to what a sound can be: an hour at most, up to the
// highest frequency 48 kHz carries.
constexpr double kLongest = 3600;
constexpr double kHighestHz = kMixRate / 2.0;

std::int64_t toFrames(double seconds) {
    // Clamped before the conversion, which bounds the frame count; negative times become 0.
    return static_cast<std::int64_t>(std::llround(std::clamp(seconds, 0.0, kLongest) * kMixRate));
}

double audible(double hz) {
    return std::clamp(hz, 0.0, kHighestHz);
}

}  // namespace

// Keeps the stream's own rate and channels, and starts from wherever the stream stands. An empty
// read ends it early.
Clip readWhole(SoundStream& stream, std::size_t maxFrames) {
    Clip clip{.rate = stream.rate(), .channels = stream.channels(), .samples = {}};
    constexpr std::size_t kBlock = 4096;
    std::vector<float> block(kBlock * static_cast<std::size_t>(clip.channels));
    while (clip.frames() < maxFrames) {
        const std::size_t got =
            stream.read(block.data(), std::min(kBlock, maxFrames - clip.frames()));
        if (got == 0) {
            break;
        }
        for (std::size_t i = 0; i < got * static_cast<std::size_t>(clip.channels); ++i) {
            // The cast cuts towards zero, so half a step is added away from it first: 0.5 scales
            // to 16383.5 and is stored as 16384.
            const float scaled = std::clamp(block[i], -1.0f, 1.0f) * 32767.0f;
            clip.samples.push_back(
                static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f));
        }
    }
    return clip;
}

SynthStream::SynthStream(const Voice& voice, double seconds)
    : voice_(voice), length_(std::max<std::int64_t>(1, toFrames(seconds))) {
    // Walks the member, not the parameter: the notes keep pointers to these pieces, so voice_ must
    // stay unchanged afterwards.
    for (const VoicePiece& piece : voice_.pieces) {
        for (const VoiceNote& note : piece.notes) {
            notes_.push_back({.piece = &piece,
                              .start = toFrames(note.start),
                              .length = std::max<std::int64_t>(1, toFrames(note.length)),
                              .fromHz = audible(note.fromHz),
                              .toHz = audible(note.toHz)});
        }
    }
    // Also gives the notes their first noise seeds, which are 0 until then.
    rewind();
}

std::size_t SynthStream::read(float* to, std::size_t frames) {
    const auto count =
        std::min<std::int64_t>(static_cast<std::int64_t>(frames), length_ - position_);
    if (count <= 0) {
        return 0;
    }
    // renderInto() adds to what is there, so the block must start silent.
    std::fill(to, to + count, 0.0f);
    for (Sounding& note : notes_) {
        // The overlap in frames of the whole sound: a block of 4096 from frame 4096 takes frames
        // 4096 to 7199 of a note that spans 0 to 7200.
        const std::int64_t from = std::max(position_, note.start);
        const std::int64_t until = std::min(position_ + count, note.start + note.length);
        if (from < until) {
            renderInto(note, to + (from - position_), from, until - from);
        }
    }
    position_ += count;
    return static_cast<std::size_t>(count);
}

void SynthStream::renderInto(Sounding& note, float* to, std::int64_t from, std::int64_t count) {
    const VoicePiece& piece = *note.piece;
    const double seconds = static_cast<double>(note.length) / kMixRate;
    const bool noise = isNoise(piece.wave);
    // In Hz per second; the length is at least one frame, so this never divides by zero.
    const double glide = (note.toHz - note.fromHz) / seconds;
    // A pluck's decay, exp(-4 t / length), carried from sample to sample by one factor.
    const double t0 = static_cast<double>(from - note.start) / kMixRate;
    // Worked out afresh for each block, so rounding in the repeated product does not build up
    // across blocks.
    double decay = std::exp(-4.0 * t0 / seconds);
    const double decayStep = std::exp(-4.0 / (seconds * kMixRate));
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = t0 + static_cast<double>(i) * kSecondsPerFrame;
        double value = 0;
        if (noise) {
            const float white = nextNoise(note.noise);
            // A one-pole low-pass: it closes 8% of the gap to each new sample, and high noise is
            // what it leaves out.
            note.low += 0.08f * (white - note.low);
            value = piece.wave == VoiceWave::WhiteNoise ? white
                    : piece.wave == VoiceWave::LowNoise ? 3.0f * note.low
                                                        : white - note.low;
        } else {
            value = wave(piece.wave, note.phase);
            note.phase += (note.fromHz + glide * t) * kSecondsPerFrame;
            // Keeps the phase within one turn, as wave() expects.
            note.phase -= std::floor(note.phase);
        }
        double loud = std::min(piece.level, 1.0) * envelope(piece.envelope, t, seconds, decay);
        decay *= decayStep;
        if (piece.pulseHz > 0) {
            // Silent at the start of each pulse and full halfway: at 4 Hz, full after 0.125 s.
            loud *= 0.5 - 0.5 * std::cos(kTwoPi * piece.pulseHz * t);
        }
        to[i] += static_cast<float>(value * loud);
    }
}

void SynthStream::rewind() {
    position_ = 0;
    std::uint32_t seed = 0x9e3779b9u;
    for (Sounding& note : notes_) {
        // Steps once per note in list order, so notes differ yet repeat exactly after a rewind.
        seed = seed * 1664525u + 1013904223u;
        note.phase = 0;
        note.noise = seed | 1u;
        note.low = 0;
    }
}

const Voice& plainVoice() {
    static const Voice voice{{VoicePiece{.wave = VoiceWave::Sine,
                                         .envelope = VoiceEnvelope::Pluck,
                                         .level = 0.25,
                                         .notes = {{0, 0.15, 660, 660}}}}};
    return voice;
}

}  // namespace engine
