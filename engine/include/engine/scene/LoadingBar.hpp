#pragma once

#include <memory>

#include "engine/scene/Sprite.hpp"

namespace engine {

// A progress bar showing its picture up to a percentage.
class LoadingBar : public Sprite {
  public:
    static constexpr std::string_view kKind = "bar";

    explicit LoadingBar(Engine& engine);

    std::string_view kind() const override { return kKind; }

    double percent() const { return percent_; }
    // Clamped to 0–100.
    void setPercent(double percent);

    std::unique_ptr<Node> clone() const override;

  private:
    double percent_ = 0;
};

}  // namespace engine
