#pragma once

#include <functional>

#include "routes/Routes.hpp"

class loadAd;

// Leaving a scene, written once. The steps always run in this order: stop the layer's
// actions, remove every event listener (the old scene gets no input during the fade), stop
// all effects, play the click, request the interstitial, the scene's last word, then build the
// new scene and change to it. From the change on, the scene left plays and sends nothing.
struct Leaving {
    bool stopActions = true;
    bool removeListeners = true;
    bool stopEffects = true;
    bool click = true;
    bool interstitial = false;
    SceneChange change = SceneChange::Fade;
    // What the scene does just before the new one is built; may be empty.
    std::function<void()> lastWord = {};
};

// The leaving that goes with a route of the table.
Leaving leavingBy(const SceneLead& lead);

// Leaves `layer`'s scene for a fresh scene `to`.
void leaveScene(loadAd& layer, const Leaving& how, SceneId to);
