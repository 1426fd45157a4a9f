/*
 * Turns the words of one voice line into a VoicePiece, or into a message that quotes the line and
 * lists the accepted forms. parseVoicePiece takes the optional envelope off the first word, hands
 * the other words to the parser for that form, and sets the envelope on what comes back. The form
 * parsers are built from small word readers that return nullopt for a word they can't use, so one
 * bad word rejects the whole piece. No state is kept between calls.
 */
#include "assets/VoicePieces.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "assets/TextValues.hpp"

namespace engine {

namespace {

// Ends both messages of parseVoicePiece, so it has to change along with the tables and parsers
// below.
constexpr const char* kForms =
    " (expected tone[:ENVELOPE] WAVE HZ[-HZ] START LENGTH LEVEL [pulse=HZ] | noise[:ENVELOPE] "
    "white|low|high START LENGTH LEVEL [pulse=HZ] | notes[:ENVELOPE] WAVE START BEAT LEVEL "
    "NOTE[*BEATS]...; ENVELOPE even, pluck or swell; WAVE sine, triangle, square or saw)";

constexpr std::pair<std::string_view, VoiceWave> kWaves[] = {{"sine", VoiceWave::Sine},
                                                             {"triangle", VoiceWave::Triangle},
                                                             {"square", VoiceWave::Square},
                                                             {"saw", VoiceWave::Saw}};
// Kept apart from kWaves so that "tone white ..." and "noise sine ..." are both refused.
constexpr std::pair<std::string_view, VoiceWave> kNoises[] = {
    {"white", VoiceWave::WhiteNoise}, {"low", VoiceWave::LowNoise}, {"high", VoiceWave::HighNoise}};
constexpr std::pair<std::string_view, VoiceEnvelope> kEnvelopes[] = {
    {"even", VoiceEnvelope::Even},
    {"pluck", VoiceEnvelope::Pluck},
    {"swell", VoiceEnvelope::Swell}};

// Compares exactly, case included. N comes from the array itself, so a table can gain a row
// without any other change.
template <class Value, std::size_t N>
std::optional<Value> lookUp(const std::pair<std::string_view, Value> (&table)[N],
                            std::string_view word) {
    for (const auto& [name, value] : table) {
        if (name == word) {
            return value;
        }
    }
    return std::nullopt;
}

// Zero passes, as a start time or a level may be zero. A NaN would fail the comparison and be
// refused too.
std::optional<double> nonNegative(std::string_view word) {
    auto number = text::parseNumber(word);
    return number && *number >= 0 ? number : std::nullopt;
}

// Zero is refused here: lengths, beats, pulses and frequencies must all be above it.
std::optional<double> positive(std::string_view word) {
    auto number = text::parseNumber(word);
    return number && *number > 0 ? number : std::nullopt;
}

// "880" or "880-440".
std::optional<std::pair<double, double>> glide(std::string_view word) {
    // The search skips the first character, so the sign of "-5" is not taken for the dash; the
    // whole word then goes to positive, which refuses it. In "880-440" the dash is at 3, giving
    // 880 and 440.
    const std::size_t dash = word.find('-', 1);
    auto from = positive(word.substr(0, dash));
    // Without a dash both ends are the same frequency, which makes a steady pitch.
    auto to = dash == std::string_view::npos ? from : positive(word.substr(dash + 1));
    if (!from || !to) {
        return std::nullopt;
    }
    return std::pair{*from, *to};
}

struct Common {
    double start;
    double length;
    double level;
    double pulseHz = 0;
};

// START LENGTH LEVEL [pulse=HZ]
std::optional<Common> common(std::span<const std::string_view> words) {
    // Checked before any indexing; the callers only make sure of the words in front of these.
    if (words.size() != 3 && words.size() != 4) {
        return std::nullopt;
    }
    auto start = nonNegative(words[0]);
    auto length = positive(words[1]);
    auto level = nonNegative(words[2]);
    if (!start || !length || !level) {
        return std::nullopt;
    }
    Common values{*start, *length, *level};
    if (words.size() == 4) {
        // The number starts after the six characters of "pulse=". "pulse=0" is refused; a piece
        // without a pulse leaves the word out and keeps pulseHz at 0.
        auto pulse = words[3].starts_with("pulse=") ? positive(words[3].substr(6)) : std::nullopt;
        if (!pulse) {
            return std::nullopt;
        }
        values.pulseHz = *pulse;
    }
    return values;
}

// "G5", "F#4*2", "-" (a rest), "-*0.5": the note's frequency (0 for a rest) and its beats.
std::optional<std::pair<double, double>> melodyNote(std::string_view word) {
    double beats = 1;
    // The beats come off first, so that a rest can have them as well: "-*0.5" leaves "-" and half
    // a beat, "F#4*2" leaves "F#4" and two.
    if (const std::size_t star = word.find('*'); star != std::string_view::npos) {
        auto counted = positive(word.substr(star + 1));
        if (!counted) {
            return std::nullopt;
        }
        beats = *counted;
        word = word.substr(0, star);
    }
    if (word == "-") {
        return std::pair{0.0, beats};
    }
    auto hz = noteFrequency(word);
    // A valid name has a frequency above 0, so 0 can stand for a rest without being mistaken for a
    // note.
    return hz ? std::optional(std::pair{*hz, beats}) : std::nullopt;
}

// Lays the notes end to end from START. With START 0 and BEAT 0.25, "C5 E5 G5*2 - C6" puts notes
// at 0, 0.25 and 0.5; the rest fills 1.0 to 1.25, where C6 begins.
std::optional<VoicePiece> notesPiece(std::span<const std::string_view> words) {
    // Four settings and at least one note.
    if (words.size() < 5) {
        return std::nullopt;
    }
    auto wave = lookUp(kWaves, words[0]);
    auto start = nonNegative(words[1]);
    auto beat = positive(words[2]);
    auto level = nonNegative(words[3]);
    if (!wave || !start || !beat || !level) {
        return std::nullopt;
    }
    VoicePiece piece{.wave = *wave, .level = *level, .notes = {}};
    double at = *start;
    for (std::string_view word : words.subspan(4)) {
        auto note = melodyNote(word);
        if (!note) {
            return std::nullopt;
        }
        const double length = note->second * *beat;
        // A rest adds no note but still moves the time on below. A line of nothing but rests is
        // accepted and gives a piece without notes.
        if (note->first > 0) {
            piece.notes.push_back({at, length, note->first, note->first});
        }
        at += length;
    }
    return piece;
}

std::optional<VoicePiece> tonePiece(std::span<const std::string_view> words) {
    // Only the words used directly here are counted; common checks the number of those that
    // remain.
    if (words.size() < 2) {
        return std::nullopt;
    }
    auto wave = lookUp(kWaves, words[0]);
    auto hz = glide(words[1]);
    auto values = common(words.subspan(2));
    if (!wave || !hz || !values) {
        return std::nullopt;
    }
    return VoicePiece{.wave = *wave,
                      .level = values->level,
                      .pulseHz = values->pulseHz,
                      .notes = {{values->start, values->length, hz->first, hz->second}}};
}

std::optional<VoicePiece> noisePiece(std::span<const std::string_view> words) {
    if (words.empty()) {
        return std::nullopt;
    }
    auto wave = lookUp(kNoises, words[0]);
    auto values = common(words.subspan(1));
    if (!wave || !values) {
        return std::nullopt;
    }
    // Noise has no pitch, so both frequencies of its single note are 0.
    return VoicePiece{.wave = *wave,
                      .level = values->level,
                      .pulseHz = values->pulseHz,
                      .notes = {{values->start, values->length, 0, 0}}};
}

}  // namespace

// Takes a capital letter A to G, at most one '#' or 'b', and an octave from 0 to 9, then counts
// semitones from A4.
std::optional<double> noteFrequency(std::string_view name) {
    constexpr std::pair<char, int> kSteps[] = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2) {
        return std::nullopt;
    }
    auto step = std::find_if(std::begin(kSteps), std::end(kSteps),
                             [&](const auto& entry) { return entry.first == name[0]; });
    if (step == std::end(kSteps)) {
        return std::nullopt;
    }
    int semitone = step->second;
    std::string_view rest = name.substr(1);
    if (rest.front() == '#' || rest.front() == 'b') {
        // The result may leave the range 0 to 11, and the sum below carries it into the next
        // octave: "Cb4" gives 60 - 1 = 59, the same as "B3".
        semitone += rest.front() == '#' ? 1 : -1;
        rest = rest.substr(1);
    }
    auto octave = text::parseInteger(rest);
    if (!octave || *octave < 0 || *octave > 9) {
        return std::nullopt;
    }
    // "A4" gives 12 * 5 + 9 = 69 and so exactly 440 Hz; "C#5" gives 12 * 6 + 1 = 73, four
    // semitones higher, about 554.4 Hz.
    const int midi = 12 * (*octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// There must be at least one word, since the first is read unchecked.
std::variant<VoicePiece, std::string> parseVoicePiece(std::span<const std::string_view> words) {
    std::string_view form = words.front();
    VoiceEnvelope envelope = VoiceEnvelope::Even;
    if (const std::size_t colon = form.find(':'); colon != std::string_view::npos) {
        // A colon with nothing after it is a bad envelope too, not a request for the default.
        auto known = lookUp(kEnvelopes, form.substr(colon + 1));
        if (!known) {
            return "bad envelope \"" + std::string(form.substr(colon + 1)) + "\"" + kForms;
        }
        envelope = *known;
        form = form.substr(0, colon);
    }
    const auto rest = words.subspan(1);
    std::optional<VoicePiece> piece = form == "tone"    ? tonePiece(rest)
                                      : form == "noise" ? noisePiece(rest)
                                      : form == "notes" ? notesPiece(rest)
                                                        : std::nullopt;
    if (!piece) {
        std::string line;
        for (std::string_view word : words) {
            // The words are joined by single spaces, whatever separated them in the source.
            line += (line.empty() ? "" : " ") + std::string(word);
        }
        return "bad voice piece \"" + line + "\"" + kForms;
    }
    // Set here for all three forms, so their parsers need not know about envelopes.
    piece->envelope = envelope;
    return std::move(*piece);
}

}  // namespace engine
