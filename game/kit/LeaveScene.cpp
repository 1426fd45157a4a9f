/*
 * Turns a route's lead into leaving steps and carries them out on the layer. The target scene is
 * passed separately, and the lead's video lock is not looked at here, so the caller has to check
 * it before leaving.
 */
#include "kit/LeaveScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Scene.hpp"
#include "services/loadAd.hpp"

Leaving leavingBy(const SceneLead& lead) {
    return {
        .stopActions = lead.stopsActions, .interstitial = lead.interstitial, .change = lead.change};
}

void leaveScene(loadAd& layer, const Leaving& how, SceneId to) {
    engine::Engine& engine = layer.engine();
    if (how.stopActions) {
        layer.stopAllActions();
    }
    if (how.removeListeners) {
        engine.input().removeAll();
    }
    if (how.stopEffects) {
        layer.stopAllEffect();
    }
    // Played after the effects are stopped, or the click would be silenced with them.
    if (how.click) {
        layer.playEffect(kSelectionSound);
    }
    if (how.interstitial) {
        layer.loadInterAd(layer, nullptr);
    }
    if (how.lastWord) {
        how.lastWord();
    }
    // Built after the last word, so the new scene's construction sees whatever that call changed.
    auto scene = makeScene(to, engine);
    if (how.change == SceneChange::InterScene) {
        layer.runWithInterScene(std::move(scene));
    } else {
        layer.runScene(std::move(scene));
    }
}
