#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

// A package-relative path pattern: '*' matches any run of characters except '/'.
bool matchesPattern(std::string_view pattern, std::string_view path);

struct PictureEntry {
    std::string pattern;
    Size size;
    // std::nullopt: a colour derived from the path, so that items differ visibly.
    std::optional<Color4> color;
    // "auto:GROUP": the pictures of one group that carry the same item number share a colour
    // (the pieces of one item); empty for plain "auto", whose family is the path itself.
    std::string colorGroup;
};

// "pictures.txt": one pattern a line with its size and colour. Later lines win.
class PictureManifest {
  public:
    // Malformed lines are returned as "file:line: message" errors and skipped.
    std::vector<std::string> load(const std::filesystem::path& file);
    // The same for the text of a manifest; `name` stands for its file in the errors.
    std::vector<std::string> parse(std::string_view text, std::string_view name);
    const PictureEntry* find(std::string_view path) const;

  private:
    std::vector<PictureEntry> entries_;
};

struct SoundEntry {
    std::string pattern;
    double seconds = 0;
};

// "sounds.txt": one pattern a line with the sound's duration in seconds. Later lines win.
class SoundManifest {
  public:
    std::vector<std::string> load(const std::filesystem::path& file);
    std::vector<std::string> parse(std::string_view text, std::string_view name);
    const SoundEntry* find(std::string_view path) const;

  private:
    std::vector<SoundEntry> entries_;
};

// The colour the manifest's "auto" stands for: stable per path, far from its neighbours.
// With a group, the family is the group rather than the path around the item number, so
// "top/3.png" and "skirt/3.png" of one group match.
Color4 colorForPath(std::string_view path, std::string_view group = {});

}  // namespace engine
