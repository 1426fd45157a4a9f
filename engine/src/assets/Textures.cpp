#include "engine/assets/Textures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

namespace {

// The cell of a `count`-cell axis that a coordinate in 0–1 falls in.
int cellOf(double unit, int count) {
    const double cell = std::floor(unit * count);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

Texture::Texture(std::string path, Size size, Color4 color)
    : path_(std::move(path)), size_(size), color_(color) {}

Texture::Texture(std::string path, int width, int height, std::vector<std::uint8_t> rgba)
    : path_(std::move(path)),
      size_{static_cast<double>(width), static_cast<double>(height)},
      width_(width),
      height_(height),
      rgba_(std::move(rgba)) {}

Color4 Texture::sample(double u, double v) const {
    if (rgba_.empty() || width_ <= 0 || height_ <= 0) {
        return color_;
    }
    // Rows are stored top row first; v counts from the bottom.
    const int column = cellOf(u, width_);
    const int row = height_ - 1 - cellOf(v, height_);
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(column)) *
                           4;
    return {rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]};
}

Textures::Textures(Engine& engine) : engine_(engine) {}

// Where each name resolved to is kept: the package does not change during a run, and looking
// a name up again costs a file-system probe per search path.
std::shared_ptr<const Texture> Textures::get(std::string_view name) {
    std::string resolved;
    if (auto known = resolvedNames_.find(name); known != resolvedNames_.end()) {
        resolved = known->second;
    } else {
        std::optional<std::string> found = resolve(name);
        if (!found) {
            engine_.reportFault("picture", std::string(name), engine_.files().describeLookup(name));
            return nullptr;
        }
        if (engine_.files().inWritableFolder(*found)) {
            return load(name, *found);
        }
        resolved = std::move(*found);
        resolvedNames_.emplace(std::string(name), resolved);
    }
    if (auto cached = cache_.find(resolved); cached != cache_.end()) {
        return cached->second;
    }
    std::shared_ptr<const Texture> texture = load(name, resolved);
    if (texture) {
        cache_.emplace(resolved, texture);
    }
    return texture;
}

bool Textures::exists(std::string_view name) {
    if (resolvedNames_.contains(name)) {
        return true;
    }
    std::optional<std::string> found = resolve(name);
    if (found && !engine_.files().inWritableFolder(*found)) {
        resolvedNames_.emplace(std::string(name), std::move(*found));
    }
    return found.has_value();
}

void Textures::removeUnused() {
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::optional<std::string> Textures::resolve(std::string_view name) const {
    const Files& files = engine_.files();
    return files.resolve(name, [this, &files](const std::string& candidate) {
        return files.hasFile(candidate) ||
               (!files.inWritableFolder(candidate) && engine_.pictures().find(candidate));
    });
}

// A real file wins over the manifest; an unreadable one is a fault, and the manifest entry
// of the same path (if any) stands in for it.
std::shared_ptr<const Texture> Textures::load(std::string_view name, const std::string& resolved) {
    if (engine_.files().hasFile(resolved)) {
        const std::filesystem::path file = engine_.files().locate(resolved);
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        if (readPng(file.string(), width, height, rgba)) {
            return std::make_shared<const Texture>(resolved, width, height, std::move(rgba));
        }
        engine_.reportFault("picture", std::string(name), resolved,
                            file.generic_string() + ": not a readable PNG");
    }
    const PictureEntry* entry =
        engine_.files().inWritableFolder(resolved) ? nullptr : engine_.pictures().find(resolved);
    if (!entry) {
        return nullptr;
    }
    return std::make_shared<const Texture>(
        resolved, entry->size, entry->color.value_or(colorForPath(resolved, entry->colorGroup)));
}

}  // namespace engine
