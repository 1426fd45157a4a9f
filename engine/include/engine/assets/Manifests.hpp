#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

// A package-relative path pattern, a shell glob: '*' matches any run of characters except
// '/', '?' one character, '[...]' one of a set.
bool matchesPattern(std::string_view pattern, std::string_view path);

// A stand-in picture drawn from simple pieces, so that a person can tell what it is: each
// piece covers part of the picture's box, in coordinates from 0,0 (top left) to 1,1 (bottom
// right), in a tone of the picture's colour; later pieces lie over earlier ones.
enum class ShapeKind { Rect, Oval, Triangle, Line };
enum class ShapeTone { Base, Dark, Light, White, Clear };
struct ShapePiece {
    ShapeKind kind = ShapeKind::Rect;
    ShapeTone tone = ShapeTone::Base;
    // rect: x0,y0,x1,y1 · oval: cx,cy,rx,ry · triangle: three corners · line: x0,y0,x1,y1,width
    std::vector<double> numbers;
};
struct Shape {
    std::vector<ShapePiece> pieces;
};

struct PictureEntry {
    std::string pattern;
    Size size;
    // std::nullopt: a colour derived from the path, so that items differ visibly.
    std::optional<Color4> color;
    // "auto:GROUP": the pictures of one group that carry the same item number share a colour
    // (the pieces of one item); empty for plain "auto", whose family is the path itself.
    std::string colorGroup;
    // The name of the shape drawn in the colour; empty: the whole box in the plain colour.
    std::string shape{};
    // The manifest line that gave the entry ("file:line"), for reports.
    std::string where{};
};

// "pictures.txt": one pattern a line with its size, colour and optional shape, and the
// shapes' pieces ("shape NAME PIECE[:TONE] NUMBERS"). Later lines win.
class PictureManifest {
  public:
    // Malformed lines are returned as "file:line: message" errors and skipped.
    std::vector<std::string> load(const std::filesystem::path& file);
    // The same for the text of a manifest; `name` stands for its file in the errors.
    std::vector<std::string> parse(std::string_view text, std::string_view name);
    const PictureEntry* find(std::string_view path) const;
    // nullptr when no line of any manifest file describes the shape.
    const Shape* shape(std::string_view name) const;

  private:
    std::string parseShapeLine(const std::vector<std::string_view>& words);

    std::vector<PictureEntry> entries_;
    std::map<std::string, Shape, std::less<>> shapes_;
};

// Draws a shape in tones of `colour` into RGBA rows (top row first) of width × height pixels,
// each pixel taking the last piece that covers its centre; transparent where none does.
std::vector<std::uint8_t> drawShape(const Shape& shape, Color4 colour, int width, int height);

// A stand-in sound synthesised from a few pieces, so that a person can tell a click from a
// chime or a march: tones, noise and short melodies, each shaped by an envelope, mixed.
enum class VoiceWave { Sine, Triangle, Square, Saw, WhiteNoise, LowNoise, HighNoise };
enum class VoiceEnvelope { Even, Pluck, Swell };
// One sounding stretch of a piece, in seconds from the sound's start; the pitch glides from
// `fromHz` to `toHz` (both 0 for noise).
struct VoiceNote {
    double start = 0;
    double length = 0;
    double fromHz = 0;
    double toHz = 0;
};
struct VoicePiece {
    VoiceWave wave = VoiceWave::Sine;
    VoiceEnvelope envelope = VoiceEnvelope::Even;
    double level = 0;  // peak amplitude, 1 is full scale
    // Above 0: the loudness pulses this many times a second (rubbing, hooves, cheering).
    double pulseHz = 0;
    std::vector<VoiceNote> notes;
};
struct Voice {
    std::vector<VoicePiece> pieces;
};

struct SoundEntry {
    std::string pattern;
    double seconds = 0;
    // The voice the stand-in plays; empty: a plain short tone.
    std::string voice{};
};

// "sounds.txt": one pattern a line with the sound's duration in seconds and an optional
// voice, and the voices' pieces ("voice NAME PIECE ..."). Later lines win.
class SoundManifest {
  public:
    std::vector<std::string> load(const std::filesystem::path& file);
    std::vector<std::string> parse(std::string_view text, std::string_view name);
    const SoundEntry* find(std::string_view path) const;
    // nullptr when no line of any manifest file describes the voice.
    const Voice* voice(std::string_view name) const;

  private:
    std::string parseVoiceLine(const std::vector<std::string_view>& words);

    std::vector<SoundEntry> entries_;
    std::map<std::string, Voice, std::less<>> voices_;
};

// The colour the manifest's "auto" stands for: stable per path, far from its neighbours.
// With a group, the family is the group rather than the path around the item number, so
// "top/3.png" and "skirt/3.png" of one group match.
Color4 colorForPath(std::string_view path, std::string_view group = {});

}  // namespace engine
