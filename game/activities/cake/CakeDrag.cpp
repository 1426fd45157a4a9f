// The cake scene's drags: a part placed the moment its copy meets the cake, the frosting
// rubbed on with the knife, a flower thrown into the dust bin, and what a release sends back.
#include <string_view>
#include <utility>
#include <vector>

#include "activities/cake/GamePlaySceneCake.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "kit/Boxes.hpp"
#include "services/StoredChoices.hpp"

namespace {

using namespace cake;

// Turns finger moves and releases into changes on the cake. A move serves the gesture under way: a
// dragged copy, which place puts on the cake at a drop; the held knife, whose progress rub shows
// as opacity until completeFrosting; or the re-picked flower, which throwFlower takes once it
// meets the dust bin. A release sends unfinished copies back through sendBack or returnFlower.
// Much of the result comes from action sequences that outlast the handler, so those that need the
// picked item carry their own copy of its number.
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

}  // namespace

void GamePlaySceneCake::touchMoveContent(const engine::Touch& touch) {
    const engine::Vec2 at = touch.location;
    trailEffect.follow(*this, at);
    if (drag.dragging()) {
        trailEffect.stop();
        // Looked up while the drag is known to be under way, because the move below may end it.
        const int kind = categoryOf(drag.node());
        if (drag.move(at, *dummy) == Drag::Dropped) {
            place(kind);
        }
    }
    if (knife.held()) {
        rub(at);
    }
    if (flowerRepicked()) {
        follow(*copies[Flower], at);
        trailEffect.stop();
        if (meets(*copies[Flower], *dustBin)) {
            throwFlower();
        }
    }
}

int GamePlaySceneCake::categoryOf(const engine::Node* copy) const {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (copies[c] == copy) {
            return c;
        }
    }
    // place and sendBack use the result as an array index without checking it, so they must be
    // given a node from copies.
    return -1;
}

void GamePlaySceneCake::place(int kind) {
    using namespace engine::act;
    const CategoryRow& row = kCategories[kind];
    const int item = pickedItem;
    store.setInt(row.storedKey, CakeChoice::store(item));
    engine::Sprite& copy = *copies[kind];
    copy.setScale(1.0);
    Glide::Trip trip{.seconds = kGlideSeconds, .to = row.target};
    trip.arrival = [this, kind, item, &row, &copy] {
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
    };
    if (kind == Flower) {
        trip.after.push_back(call([this] { stageTimeline().play("dustBincome", false); }));
        trip.after.push_back(wait(kFlowerSettles));
        // A flower taken back or thrown meanwhile keeps its phase.
        trip.after.push_back(call([this] {
            if (flowerPhase.is(FlowerPhase::Fixed)) {
                flowerPhase.moveTo(FlowerPhase::Removable);
            }
        }));
    }
    glides[kind].start(copy, std::move(trip));
}

// The frosting fades in with the knife's progress, one step a move over the cake.
void GamePlaySceneCake::rub(engine::Vec2 at) {
    engine::Sprite& copy = *copies[Knife];
    follow(copy, at);
    trailEffect.stop();
    const RubMove move = knife.rub(copy, {dummy});
    if (move.firstContact) {
        store.setInt(kCategories[Knife].storedKey, CakeChoice::store(pickedItem));
        playEffect(kRubbing, true);
    }
    if (move.what == Rub::Stepped) {
        layers[Knife]->setOpacity(knife.progress());
    } else if (move.what == Rub::Completed) {
        completeFrosting();
    }
}

void GamePlaySceneCake::completeFrosting() {
    using namespace engine::act;
    const CategoryRow& row = kCategories[Knife];
    const int item = pickedItem;
    stopAllEffect();
    layers[Knife]->setOpacity(kFullOpacity);
    frosting->setPicture(itemPicture(row.fullFolder, item));
    Glide::Trip trip{.seconds = kGlideSeconds, .to = row.target};
    trip.before.push_back(call([this, voiceLine = row.voiceLine, effect = row.effect] {
        playEffect(voiceLine);
        playEffect(effect);
    }));
    trip.arrival = [this, item] {
        grid->thumbnail(Knife, item).setVisible(true);
        shineStars->reset();
        offerCamera();
    };
    glides[Knife].start(*copies[Knife], std::move(trip));
}

// The first row hides the dragged copy as the "flowerMove" animation takes over. The phase goes
// back to Fixed only in the last row, after the 1.5 s wait, so it stays Thrown while the flower
// drops.
const StageRow<GamePlaySceneCake> GamePlaySceneCake::kThrow[] = {
    {.name = "flowerThrown",
     .animation = "flowerMove",
     .step = [](GamePlaySceneCake& scene) { scene.copies[Flower]->setVisible(false); }},
    {.wait = kThrowSeconds, .sound = "sounds/cakeMaking/speaking/1.mp3"},
    {.name = "throwOver",
     .sound = "sounds/cakeMaking/1.mp3",
     .step =
         [](GamePlaySceneCake& scene) {
             scene.burstEffect->reset();
             scene.flowerPhase.moveTo(FlowerPhase::Fixed);
         }},
};

void GamePlaySceneCake::throwFlower() {
    flowerPhase.moveTo(FlowerPhase::Thrown);
    copies[Flower]->run(stageScript<GamePlaySceneCake>(*this, *stage, kThrow));
}

void GamePlaySceneCake::touchUpContent(const engine::Touch&) {
    trailEffect.stop();
    if (engine::Node* copy = drag.release()) {
        sendBack(categoryOf(copy));
    }
    if (knife.held()) {
        knife.release();
        sendBack(Knife);
    }
    if (flowerRepicked()) {
        returnFlower();
    }
}

void GamePlaySceneCake::sendBack(int kind) {
    using namespace engine::act;
    stopAllEffect();
    const int item = pickedItem;
    Glide::Trip trip{.seconds = kGlideSeconds, .to = kReturnPoint};
    trip.arrival = [this, kind, item] { grid->thumbnail(kind, item).setVisible(true); };
    if (kind == CakeBase) {
        trip.after.push_back(wait(kCakeBaseRest));
    }
    glides[kind].start(*copies[kind], std::move(trip));
}

// Back on the cake, the flower is shown by its layer again, as after a placement: the copy is
// free for the next pick and the cake keeps showing the stored flower.
void GamePlaySceneCake::returnFlower() {
    stopAllEffect();
    flowerPhase.moveTo(FlowerPhase::Removable);
    stageTimeline().holdAt(kBinShutFrame);
    glides[Flower].start(*copies[Flower],
                         {.seconds = kGlideSeconds, .to = kFlowerRestPoint, .arrival = [this] {
                              layers[Flower]->setVisible(true);
                          }});
}
