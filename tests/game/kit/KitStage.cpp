/*
 * Puts the hub on stage and hangs an empty node in its layer for addSprite to fill; SetUp must run
 * first, because addSprite goes through the stage pointer set there.
 */
#include "game/kit/KitStage.hpp"

#include <memory>

#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

void KitStage::SetUp() {
    GameTest::SetUp();
    toHub();
    auto node = std::make_unique<engine::Node>(device.engine());
    node->setName("kitStage");
    stage = device.layer()->addChild(std::move(node), 3);
}

engine::Sprite& KitStage::addSprite(const std::string& name, const std::string& picture,
                                    engine::Vec2 at) {
    auto sprite = engine::Sprite::create(device.engine(), picture);
    sprite->setName(name);
    sprite->setPosition(at);
    return *stage->addChild(std::move(sprite));
}

}  // namespace gametest
