#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.hpp"

namespace engine {

class Texture;

// A node that shows a picture. Giving it a picture sets its content size to the picture's.
class Sprite : public Node {
  public:
    static constexpr std::string_view kKind = "sprite";

    explicit Sprite(Engine& engine);
    // A sprite showing `picture` (a name resolved through the search paths, or a full path
    // into the writable folder); a missing picture is a packaging fault.
    static std::unique_ptr<Sprite> create(Engine& engine, std::string_view picture);
    ~Sprite() override;

    std::string_view kind() const override { return kKind; }

    // The picture's name exactly as the game gave it ("" for none).
    const std::string& picture() const { return picture_; }
    void setPicture(std::string_view picture);
    const Texture* texture() const { return texture_.get(); }

    std::unique_ptr<Node> clone() const override;

  protected:
    // Copies the base properties, the subtree and the picture into a fresh clone.
    void copySpriteInto(Sprite& target) const;

  private:
    std::string picture_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace engine
