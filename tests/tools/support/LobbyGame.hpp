#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/action/Actions.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/bridge/HostBridge.hpp"
#include "engine/capture/Capture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"

namespace orvelle::testing {

// A one-scene game for driving the command line without the real one. Scene "Lobby": a
// layer holding the sprite "door" (100 x 100 around (150, 150)) and the plain node "mat"
// (400..600 x 100..200), the touch targets its listener tests. Every launch counts itself in
// "launches" and sends "hello". A touch-down knocks and sends "touched"; on the door it also takes
// a photo, on the mat it asks for a missing child (a packaging fault). Each move is journalled as
// "moved" (with whether it is on the mat), the touch-up as "lifted" with its point. The back key
// halves the music and hides the door. The host's text lands in the setting "heard"; the text
// "close the gate" also stores "touchState" false, after which every touch is refused.
// Touches above y = 500 are let pass: there stands the sprite "sky/sign" (80 x 40 around
// (700, 560)), inside the plain node "sky". The plain node "frame" (90..210 square) lies over
// the door. Out of a touch's reach: the sprite "lamp" inside the node "attic", hidden for the
// first 5 s after the launch, the
// plain node "speck" of no size, the sprite "comet" off the screen and the sprite "poster"
// (700, 400) under the button "curtain" of the menu "blinds", drawn after it; the sprite "hood"
// (800, 100) has a touch listener of its own. The sprite "sticker" is drawn over the sprite "badge"
// (300, 450) and takes no touches: the badge stays reachable.
class LobbyGame : public engine::Application {
  public:
    bool launched(engine::Engine& engine) override {
        auto& settings = engine.settings();
        int launch = settings.getInt("launches") + 1;
        settings.setInt("launches", launch);
        auto scene = engine::Scene::create(engine, {.sceneClass = "Lobby"});
        auto* layer = scene->addChild(std::make_unique<engine::Node>(engine));
        layer->setContentSize({960, 640});
        auto* door = layer->addChild(engine::Sprite::create(engine, "door.png"));
        door->setName("door");
        door->setPosition({150, 150});
        door->setTouchTarget(true);
        auto* frame = layer->addChild(std::make_unique<engine::Node>(engine));
        frame->setName("frame");
        frame->setPosition({90, 90});
        frame->setContentSize({120, 120});
        auto* mat = layer->addChild(std::make_unique<engine::Node>(engine));
        mat->setName("mat");
        mat->setPosition({400, 100});
        mat->setContentSize({200, 100});
        mat->setTouchTarget(true);
        auto* sky = layer->addChild(std::make_unique<engine::Node>(engine));
        sky->setName("sky");
        auto* sign = sky->addChild(engine::Sprite::create(engine, "sign.png"));
        sign->setName("sign");
        sign->setPosition({700, 560});
        addUnreachable(engine, *layer);
        listen(engine, *layer, *door, *mat);
        engine.settings().setBool("touchState", true);
        engine.bridge().setReceiver([&engine](std::string_view text) {
            engine.settings().setString("heard", std::string(text));
            if (text == "close the gate") {
                engine.settings().setBool("touchState", false);
            }
        });
        engine.director().runFirst(std::move(scene));
        engine.audio().playMusic("tune.mp3", true);
        send(engine, "hello", R"({"launch":")" + std::to_string(launch) + R"("})");
        return true;
    }
    void enteredBackground(engine::Engine& engine) override { engine.stopLoop(); }
    void enteringForeground(engine::Engine& engine) override { engine.startLoop(); }

    static std::unique_ptr<engine::Application> make() { return std::make_unique<LobbyGame>(); }

  private:
    static engine::Node* sprite(engine::Node& parent, const char* name, engine::Vec2 at,
                                const char* picture = "sign.png") {
        auto* sprite = parent.addChild(engine::Sprite::create(parent.engine(), picture));
        sprite->setName(name);
        sprite->setPosition(at);
        return sprite;
    }

    static void addUnreachable(engine::Engine& engine, engine::Node& layer) {
        auto* attic = layer.addChild(std::make_unique<engine::Node>(engine));
        attic->setName("attic");
        attic->setVisible(false);
        attic->run(engine::act::sequence(engine::act::wait(5), engine::act::show()));
        sprite(*attic, "lamp", {800, 300});
        auto* speck = layer.addChild(std::make_unique<engine::Node>(engine));
        speck->setName("speck");
        speck->setPosition({300, 300});
        sprite(layer, "comet", {2000, 300});
        sprite(layer, "poster", {700, 400});
        auto* blinds = layer.addChild(engine::Menu::create(engine));
        blinds->setName("blinds");
        auto* curtain = blinds->addChild(
            engine::MenuItem::create(engine, "door.png", "door.png", [](engine::MenuItem&) {}));
        curtain->setName("curtain");
        curtain->setPosition({700, 400});
        auto* hood = sprite(layer, "hood", {800, 100});
        engine::TouchHandlers handlers;
        handlers.down = [](const engine::Touch&) { return false; };
        engine.input().addTouchListener(*hood, handlers);
        sprite(layer, "badge", {300, 450}, "door.png");
        sprite(layer, "sticker", {300, 450});
    }

    static void send(engine::Engine& engine, const std::string& name, const std::string& params) {
        engine.bridge().sendToHost(R"({"calling_method_name":")" + name +
                                   R"(","calling_method_params":)" + params + "}");
    }

    static void listen(engine::Engine& engine, engine::Node& layer, engine::Node& door,
                       engine::Node& mat) {
        engine::TouchHandlers handlers;
        handlers.down = [&engine, &layer, &door, &mat](const engine::Touch& touch) {
            if (!engine.settings().getBool("touchState") || touch.location.y > 500) {
                return false;
            }
            engine.audio().playEffect("knock.mp3", false);
            send(engine, "touched", "{}");
            if (door.boundingBox().contains(touch.location)) {
                engine.capture().captureScreen("shot.png", [](bool, const std::string&) {});
            }
            if (mat.boundingBox().contains(touch.location)) {
                layer.child("ghost");
            }
            return true;
        };
        handlers.move = [&engine, &mat](const engine::Touch& touch) {
            bool onMat = mat.boundingBox().contains(touch.location);
            engine.record("moved", {{"onMat", onMat ? "true" : "false"}});
        };
        handlers.up = [&engine](const engine::Touch& touch) {
            engine.record("lifted", {{"at", std::to_string(std::lround(touch.location.x)) + "," +
                                                std::to_string(std::lround(touch.location.y))}});
        };
        engine.input().addTouchListener(layer, handlers);
        engine.input().addBackKeyListener(layer, [&engine, &door] {
            engine.audio().setMusicVolume(0.5f);
            door.setVisible(false);
        });
    }
};

}  // namespace orvelle::testing
