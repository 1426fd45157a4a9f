// A frame animation: the pictures in turn on a sprite, each for the same time.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.hpp"
#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Sprite.hpp"

namespace engine::act {
namespace {

class Frames final : public Action {
  public:
    Frames(std::vector<std::string> pictures, double secondsPerFrame)
        : Action(secondsPerFrame * static_cast<double>(pictures.size())),
          pictures_(std::move(pictures)),
          secondsPerFrame_(secondsPerFrame) {}

    void start(Node& target) override {
        Action::start(target);
        sprite_ = dynamic_cast<Sprite*>(&target);
        shown_ = kNone;
        if (sprite_ && !checked_) {
            checkPictures(target.engine());
        }
    }

    void update(double progress) override {
        if (!sprite_ || pictures_.empty()) {
            return;
        }
        const std::size_t index = frameAt(progress);
        if (index != shown_ && present_[index]) {
            sprite_->setPicture(pictures_[index]);
            shown_ = index;
        }
    }

    ActionPtr clone() const override {
        return std::make_unique<Frames>(pictures_, secondsPerFrame_);
    }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Picture i covers progress [i/n, (i+1)/n); the end shows the last one. The time is
    // nudged by the epsilon so that a frame boundary on a whole frame lands on its picture.
    std::size_t frameAt(double progress) const {
        const std::size_t last = pictures_.size() - 1;
        if (progress >= 1 || secondsPerFrame_ <= 0) {
            return last;
        }
        const double time = std::max(0.0, progress * duration()) + kTimeEpsilon;
        const auto index = static_cast<std::size_t>(std::floor(time / secondsPerFrame_));
        return index < last ? index : last;
    }

    // Looks every picture up once; the missing ones are reported there and then skipped.
    void checkPictures(Engine& engine) {
        present_.clear();
        for (const std::string& picture : pictures_) {
            present_.push_back(engine.textures().get(picture) != nullptr);
        }
        checked_ = true;
    }

    std::vector<std::string> pictures_;
    double secondsPerFrame_;
    std::vector<bool> present_;
    bool checked_ = false;
    Sprite* sprite_ = nullptr;
    std::size_t shown_ = kNone;
};

}  // namespace

ActionPtr frames(std::vector<std::string> pictures, double secondsPerFrame) {
    return std::make_unique<Frames>(std::move(pictures), secondsPerFrame);
}

}  // namespace engine::act
