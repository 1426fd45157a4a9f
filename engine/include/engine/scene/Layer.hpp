#pragma once

#include "engine/scene/Node.hpp"

namespace engine {

// A full-screen node that a scene's content hangs from. Its content size is the design size.
class Layer : public Node {
  public:
    static constexpr std::string_view kKind = "layer";

    explicit Layer(Engine& engine);
    std::string_view kind() const override { return kKind; }

    // Prepares the layer; false when it cannot be used (a scene must then not be built).
    [[nodiscard]] virtual bool init();
};

}  // namespace engine
