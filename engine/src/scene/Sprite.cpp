/*
 * A node that shows one picture, anchored at its centre and sized to the picture's texture.
 */
#include "engine/scene/Sprite.hpp"

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

Sprite::Sprite(Engine& engine) : Node(engine) {
    setAnchor({0.5, 0.5});
}

Sprite::~Sprite() = default;

std::unique_ptr<Sprite> Sprite::create(Engine& engine, std::string_view picture) {
    auto sprite = std::make_unique<Sprite>(engine);
    sprite->setPicture(picture);
    return sprite;
}

// An empty name drops the texture but leaves the content size unchanged, as a missing picture
// does.
void Sprite::setPicture(std::string_view picture) {
    picture_ = std::string(picture);
    // The texture cache reports a missing picture; the sprite then keeps its size.
    texture_ = picture_.empty() ? nullptr : engine().textures().get(picture_);
    if (texture_) {
        setContentSize(texture_->size());
    }
}

std::unique_ptr<Node> Sprite::clone() const {
    auto copy = std::make_unique<Sprite>(engine());
    copySpriteInto(*copy);
    return copy;
}

// Shared by the clone methods of derived classes. The texture is taken over directly, without
// another cache lookup, and the size comes with the base copy.
void Sprite::copySpriteInto(Sprite& target) const {
    copyBaseInto(target);
    target.picture_ = picture_;
    target.texture_ = texture_;
}

}  // namespace engine
