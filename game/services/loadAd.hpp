#pragma once

#include "services/Animations.hpp"
#include "services/Music.hpp"

namespace engine {
class Menu;
}

// The base of every scene layer: the animation service, the audio service and the
// interstitial request.
class loadAd : public Animations, public Music {
  public:
    explicit loadAd(engine::Engine& engine);

    // Remembers `layer` and `menu` (may be null) and asks the host for an interstitial.
    void loadInterAd(engine::Layer& layer, engine::Menu* menu);

  protected:
    engine::Layer* interLayer = nullptr;
    engine::Menu* interMenu = nullptr;
};
