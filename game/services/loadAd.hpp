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
    // The first step of every scene build: initialises the layer and releases the textures
    // the scenes before left unused. False when the layer cannot be initialised.
    [[nodiscard]] bool beginBuild();

    engine::Layer* interLayer = nullptr;
    engine::Menu* interMenu = nullptr;
};
