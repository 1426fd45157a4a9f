#include "engine/scene/Director.hpp"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/action/Action.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Director::Director(Engine& engine) : engine_(engine) {}

Director::~Director() {
    // The newest scene goes last, so that read-back during teardown still finds it.
    released_.clear();
    outgoing_.reset();
    running_.reset();
}

void Director::runFirst(std::unique_ptr<Scene> scene) {
    assert(scene && "Director::runFirst: no scene given");
    if (fading_) {
        cutFade();
    }
    retire(std::move(running_));
    running_ = std::move(scene);
    Scene* entering = running_.get();
    engine_.setBuildingScene("");
    engine_.record("scene entered");
    entering->onEnter();
    // An enter handler may already have moved on to another scene.
    if (running_.get() == entering) {
        engine_.record("entrance finished");
        entering->onEntranceFinished();
    }
}

void Director::replaceWithFade(std::unique_ptr<Scene> scene, double seconds) {
    assert(scene && "Director::replaceWithFade: no scene given");
    if (!(seconds >= 0)) {
        engine_.reportMisuse("director: a fade of " + std::to_string(seconds) +
                             " s cannot be negative or undefined; the scene changes at once");
        seconds = 0;
    }
    if (fading_) {
        cutFade();
    }
    outgoing_ = std::move(running_);
    running_ = std::move(scene);
    engine_.setBuildingScene("");
    fading_ = true;
    fadeLength_ = seconds;
    fadeElapsed_ = 0;
    // A fade asked for during a frame starts counting with the next one.
    fadeStartFrame_ = engine_.frame();
    engine_.record("scene entered");
    running_->onEnter();
}

Scene* Director::runningScene() const {
    return running_.get();
}

Scene* Director::outgoingScene() const {
    return outgoing_.get();
}

bool Director::inTransition() const {
    return fading_;
}

double Director::fadeProgress() const {
    if (!fading_ || fadeLength_ <= 0) {
        return 1;
    }
    return std::min(fadeElapsed_ / fadeLength_, 1.0);
}

void Director::advanceTransition(double dt) {
    if (!fading_ || engine_.frame() == fadeStartFrame_) {
        return;
    }
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeLength_ - kTimeEpsilon) {
        finishTransition();
    }
}

void Director::releaseReplaced() {
    // Destroying a scene may run code that asks for more changes; take the list first.
    while (!released_.empty()) {
        std::vector<std::unique_ptr<Scene>> dying = std::move(released_);
        released_.clear();
        for (auto& scene : dying) {
            scene.reset();  // oldest first
        }
    }
}

void Director::finishTransition() {
    cutFade();
    if (running_) {
        Scene* entered = running_.get();
        engine_.record("entrance finished");
        entered->onEntranceFinished();
    }
}

// Ends a fade early: the scene fading out exits. The one fading in gets no "entrance
// finished" here: a change during the fade replaces it before its entrance is over, so it
// never starts what it would start once on stage.
void Director::cutFade() {
    fading_ = false;
    fadeElapsed_ = fadeLength_;
    retire(std::move(outgoing_));
}

void Director::retire(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    // Parked first: an exit handler that changes scenes again cannot destroy it.
    Scene* leaving = scene.get();
    released_.push_back(std::move(scene));
    leaving->onExit();
}

}  // namespace engine
