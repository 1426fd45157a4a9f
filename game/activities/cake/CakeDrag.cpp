// The cake scene's drags: a part placed the moment its copy meets the cake, the frosting
// rubbed on with the knife, a flower thrown into the dust bin, and what a release sends back.
#include <string_view>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"

namespace {

using namespace cake;

constexpr double kGlideSeconds = 0.2;
// The flower becomes removable this long after the dust bin starts coming in.
constexpr double kFlowerSettles = 0.5;
// The thrown flower's drop into the bin, during which no category reacts.
constexpr double kThrowSeconds = 1.5;
// The cake base's copy rests this much longer once it is back at the grid.
constexpr double kCakeBaseRest = 0.2;
constexpr int kFullOpacity = 255;
// The dust bin standing with its lid shut.
constexpr int kBinShutFrame = 135;
constexpr std::string_view kRubbing = "sounds/handSpa/rubbing-sound.mp3";
constexpr std::string_view kThrowLine = "sounds/cakeMaking/speaking/1.mp3";
constexpr std::string_view kThrowEffect = "sounds/cakeMaking/1.mp3";

bool meets(const engine::Node& a, const engine::Node& b) {
    return a.boundingBox().intersects(b.boundingBox());
}

}  // namespace

void GamePlaySceneCake::touchMoveContent(const engine::Touch& touch) {
    trailEffect->setPosition(layerPoint(touch));
    const engine::Vec2 at = touch.location;
    for (int kind : kPickOrder) {
        if (dragging[kind] && dragOnto(*copies[kind], *dummy, at)) {
            if (kind == Knife) {
                rub();
            } else {
                place(kind);
            }
        }
    }
    if (flowerRemovable && flowerRepicked && dragOnto(*copies[Flower], *dustBin, at)) {
        throwFlower();
    }
}

bool GamePlaySceneCake::dragOnto(engine::Sprite& copy, const engine::Node& zone, engine::Vec2 at) {
    copy.setPosition(stage->toLocal(at));
    trailEffect->stop();
    return meets(copy, zone);
}

void GamePlaySceneCake::place(int kind) {
    using namespace engine::act;
    const CategoryRow& row = kCategories[kind];
    const int item = pickedItem;
    store.setInt(row.storedKey, item);
    dragging[kind] = false;
    engine::Sprite& copy = *copies[kind];
    copy.setScale(1.0);
    std::vector<engine::ActionPtr> steps;
    steps.push_back(moveTo(kGlideSeconds, row.target));
    steps.push_back(hide());
    steps.push_back(call([this, kind, item, &row, &copy] {
        layers[kind]->setPicture(itemPicture(row.fullFolder, item));
        layers[kind]->setVisible(true);
        if (kind == Flower) {
            dustBinFlower->setPicture(itemPicture(row.fullFolder, item));
        }
        grid->thumbnail(kind, item).setVisible(true);
        if (row.restingScale) {
            copy.setScale(*row.restingScale);
        }
        playEffect(row.voiceLine);
        playEffect(row.effect);
        shineStars->reset();
        offerCamera();
    }));
    if (kind == Flower) {
        steps.push_back(call([this] { stageTimeline->play("dustBincome", false); }));
        steps.push_back(wait(kFlowerSettles));
        steps.push_back(call([this] { flowerRemovable = true; }));
    }
    copy.run(sequence(std::move(steps)));
}

void GamePlaySceneCake::rub() {
    engine::Sprite& layer = *layers[Knife];
    if (!rubbingStarted) {
        store.setInt(kCategories[Knife].storedKey, pickedItem);
        rubbingStarted = true;
        playEffect(kRubbing, true);
    }
    if (layer.opacity() < kFrostingDone) {
        layer.setOpacity(layer.opacity() + 1);
    } else {
        completeFrosting();
    }
}

void GamePlaySceneCake::completeFrosting() {
    using namespace engine::act;
    const CategoryRow& row = kCategories[Knife];
    const int item = pickedItem;
    stopAllEffect();
    rubbingStarted = false;
    layers[Knife]->setOpacity(kFullOpacity);
    frosting->setPicture(itemPicture(row.fullFolder, item));
    dragging[Knife] = false;
    copies[Knife]->run(sequence(call([this, &row] {
                                    playEffect(row.voiceLine);
                                    playEffect(row.effect);
                                }),
                                moveTo(kGlideSeconds, row.target), hide(), call([this, item] {
                                    grid->thumbnail(Knife, item).setVisible(true);
                                    shineStars->reset();
                                    offerCamera();
                                })));
}

void GamePlaySceneCake::throwFlower() {
    using namespace engine::act;
    categoriesBlocked = true;
    flowerRemovable = false;
    flowerRepicked = false;
    flowersAllowed = false;
    copies[Flower]->run(sequence(hide(), call([this] { stageTimeline->play("flowerMove", false); }),
                                 wait(kThrowSeconds), call([this] {
                                     playEffect(kThrowLine);
                                     playEffect(kThrowEffect);
                                     burstEffect->reset();
                                     categoriesBlocked = false;
                                     flowersAllowed = true;
                                 })));
}

void GamePlaySceneCake::touchUpContent(const engine::Touch&) {
    trailEffect->stop();
    for (int kind : kReleaseOrder) {
        if (dragging[kind]) {
            sendBack(kind);
        }
    }
    if (flowerRepicked) {
        returnFlower();
    }
}

void GamePlaySceneCake::sendBack(int kind) {
    using namespace engine::act;
    stopAllEffect();
    dragging[kind] = false;
    if (kind == Knife) {
        rubbingStarted = false;
    }
    const int item = pickedItem;
    std::vector<engine::ActionPtr> steps;
    steps.push_back(moveTo(kGlideSeconds, kReturnPoint));
    steps.push_back(call([this, kind, item] { grid->thumbnail(kind, item).setVisible(true); }));
    steps.push_back(hide());
    if (kind == CakeBase) {
        steps.push_back(wait(kCakeBaseRest));
    }
    copies[kind]->run(sequence(std::move(steps)));
}

void GamePlaySceneCake::returnFlower() {
    using namespace engine::act;
    stopAllEffect();
    rubbingStarted = false;
    flowerRepicked = false;
    stageTimeline->holdAt(kBinShutFrame);
    copies[Flower]->run(sequence(moveTo(kGlideSeconds, kFlowerRestPoint), show(),
                                 call([this] { layers[Flower]->setVisible(false); })));
}
