#pragma once

#include "engine/scene/Layer.hpp"
#include "services/SceneVoice.hpp"

// First base of every scene layer: shrinks a layer vertically for the host's banner, so that
// a strip of the banner's height stays free at the top of the screen. It also holds the
// scene's voice, through which the scene's messages to the host go.
class loadBanner : public engine::Layer {
  public:
    explicit loadBanner(engine::Engine& engine);

    // Asks the host for the banner while its height is unknown (remembering `layer`);
    // otherwise scales `layer` for it.
    void loadBannerAd(engine::Layer& layer);
    // Once the banner's height is known: vertical scale 1 − height / screen height, anchored
    // at the bottom, and the banner shown. Before that, asks for the banner where allowed.
    // A screen of height 0 leaves the layer unscaled.
    void setSceneScale(engine::Layer& layer);

  protected:
    // Sends one of the host messages, unless the scene has been left.
    void tellHost(void (&message)(engine::Engine&));
    // Silent from the change to another scene on (the audio service reads it too).
    const SceneVoice& voice() const { return voice_; }
    void fallSilent() { voice_.fallSilent(); }

    // The layer to be scaled once the banner arrives.
    engine::Layer* bannerLayer = nullptr;

  private:
    SceneVoice voice_;
};
