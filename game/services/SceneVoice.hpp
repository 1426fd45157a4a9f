#pragma once

// Whether a scene still speaks. A scene that has changed to another goes on running through
// the fade (a flight lands, a reaction plays, a photo completes), but the player and the host
// are with the next scene by then: from the change on, the scene's sounds and its messages to
// the host are dropped. What it says as it leaves (the click, the interstitial request, a
// photo the player chose to save) goes out before the change.
class SceneVoice {
  public:
    bool silent() const { return silent_; }
    void fallSilent() { silent_ = true; }

  private:
    bool silent_ = false;
};
