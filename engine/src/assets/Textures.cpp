#include "engine/assets/Textures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/Files.hpp"
#include "engine/assets/Manifests.hpp"
#include "engine/assets/Png.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

namespace {

// Shapes are drawn with two pixels a point, so that they stay crisp on a 1920×1080 screen
// (two pixels a design point), but no side longer than the cap: the pictures drawn large and
// shown small need no more.
constexpr double kShapeDetail = 2;
constexpr double kShapeLongestSide = 512;

std::shared_ptr<Texture> shapedTexture(const std::string& path, Size size, Color4 colour,
                                       std::shared_ptr<const Shape> shape) {
    const double detail =
        std::min(kShapeDetail, kShapeLongestSide / std::max(size.width, size.height));
    const int width = std::max(1, static_cast<int>(std::lround(size.width * detail)));
    const int height = std::max(1, static_cast<int>(std::lround(size.height * detail)));
    return std::make_shared<Texture>(path, size, colour, width, height, std::move(shape));
}

// A PNG file as a texture. The writable folder's (the game's photos) keep their file's bytes and
// are decoded when first drawn; the package's pictures are decoded at once. Nullptr, with the
// reason in `why`, for a file that cannot be read or is too large a picture.
std::shared_ptr<Texture> readPicture(const std::filesystem::path& file, const std::string& path,
                                     bool decodedWhenDrawn, std::string& why) {
    int width = 0;
    int height = 0;
    if (decodedWhenDrawn) {
        std::optional<std::string> png = readWholeFile(file);
        if (!png) {
            why = "cannot be read";
            return nullptr;
        }
        if (!readPngSize(*png, width, height, &why)) {
            return nullptr;
        }
        return std::make_shared<Texture>(path, width, height, std::move(*png));
    }
    std::vector<std::uint8_t> rgba;
    if (!readPng(file.string(), width, height, rgba, &why)) {
        return nullptr;
    }
    return std::make_shared<Texture>(path, width, height, std::move(rgba));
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

Texture::Texture(std::string path, Size size, Color4 color, int width, int height,
                 std::shared_ptr<const Shape> shape)
    : path_(std::move(path)),
      size_(size),
      color_(color),
      width_(width),
      height_(height),
      shape_(std::move(shape)) {}

Texture::Texture(std::string path, int width, int height, std::string png)
    : path_(std::move(path)),
      size_{static_cast<double>(width), static_cast<double>(height)},
      width_(width),
      height_(height),
      png_(std::move(png)) {}

void Texture::draw() const {
    if (shape_) {
        rgba_ = drawShape(*shape_, color_, width_, height_);
        return;
    }
    if (!decodePng(png_, rgba_) || rgba_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    }
}

void Texture::releasePixels() {
    if (shape_ || !png_.empty()) {
        rgba_ = std::vector<std::uint8_t>();  // frees them (clear() would keep the capacity)
    }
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
    std::shared_ptr<Texture> texture = load(name, resolved);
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
    for (auto& [path, texture] : cache_) {
        texture->releasePixels();
    }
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
std::shared_ptr<Texture> Textures::load(std::string_view name, const std::string& resolved) {
    if (engine_.files().hasFile(resolved)) {
        const std::filesystem::path file = engine_.files().locate(resolved);
        std::string why;
        if (auto texture =
                readPicture(file, resolved, engine_.files().inWritableFolder(resolved), why)) {
            return texture;
        }
        engine_.reportFault("picture", std::string(name), resolved,
                            file.generic_string() + ": " + why);
    }
    const PictureEntry* entry =
        engine_.files().inWritableFolder(resolved) ? nullptr : engine_.pictures().find(resolved);
    if (!entry) {
        return nullptr;
    }
    const Color4 colour = entry->color ? *entry->color : colorForPath(resolved, entry->colorGroup);
    if (entry->shape.empty()) {
        return std::make_shared<Texture>(resolved, entry->size, colour);
    }
    std::shared_ptr<const Shape> shape = sharedShape(entry->shape);
    if (!shape) {
        engine_.reportFault("shape", entry->shape, "the picture manifest",
                            entry->where + ": no line describes the shape " + entry->pattern +
                                " names; drawn as a plain box");
        return std::make_shared<Texture>(resolved, entry->size, colour);
    }
    return shapedTexture(resolved, entry->size, colour, std::move(shape));
}

// The textures of one shape share one copy of its pieces, which stays valid however long a
// texture is held.
std::shared_ptr<const Shape> Textures::sharedShape(std::string_view name) {
    if (auto known = shapes_.find(name); known != shapes_.end()) {
        return known->second;
    }
    const Shape* shape = engine_.pictures().shape(name);
    if (!shape) {
        return nullptr;
    }
    return shapes_.emplace(std::string(name), std::make_shared<const Shape>(*shape)).first->second;
}

}  // namespace engine
