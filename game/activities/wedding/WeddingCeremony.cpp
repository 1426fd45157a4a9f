// The ceremony, stage by stage: each stage fires on one tap or drag once it is armed, runs
// its timed rows and arms the next stage at its end; the last cut leads to the eating and the
// finale.
#include <string_view>

#include "activities/wedding/GamePlaySceneWedding.hpp"
#include "engine/action/Actions.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "kit/StageScript.hpp"
#include "services/Touches.hpp"

namespace {

using namespace wedding;
using Row = StageRow<GamePlaySceneWedding>;
using W = GamePlaySceneWedding;

// Both tables that use this sound loop it, so each needs a later row calling stopEffects to end
// it.
constexpr std::string_view kCarriageSound = "sounds/wedding/buggie-sound.mp3";
constexpr std::string_view kRingWear = "sounds/wedding/ring-wear.mp3";
constexpr std::string_view kWhenWearRing = "sounds/wedding/when-wear-ring.mp3";
// Heard twice: at the kiss and again when the heart animation starts in the finale.
constexpr std::string_view kDanceStart = "sounds/wedding/speaking/when-dance-start.mp3";

}  // namespace

void GamePlaySceneWedding::pressCarriage(engine::Vec2 at) {
    // The waits add up to 7.2333 seconds (4.8333 + 2.0 + 0.4). The last row must arm the bride, or
    // pressBride would ignore every tap.
    static constexpr Row kCarriage[] = {
        {.name = "carriage",
         .node = "",
         .animation = "bugy",
         .sound = kCarriageSound,
         .soundLoops = true},
        {.wait = 4.8333, .node = "bg/buggie2", .animation = "buggieMove", .loop = true},
        {.wait = 2.0, .node = "bg/buggie2", .holdAt = 0, .step = [](W& w) { w.stopEffects(); }},
        {.name = "bride armed",
         .wait = 0.4,
         .step = [](W& w) { w.arm(Stage::BrideArmed, kHandAtBride); }},
    };
    if (!stage.is(Stage::CarriageArmed) || !hits(*dummy1, at)) {
        return;
    }
    playEffect(kSelectionSound);
    // Leaving the armed stage before the rows run makes a second tap fail the check above, so the
    // ride cannot start twice.
    stage.moveTo(Stage::Carriage);
    hintHand->setVisible(false);
    // This is bg2/buggie; the rows move only bg/buggie2, so the loop of this carriage has to be
    // started here.
    firstCarriage->timeline()->play("buggieMove", true);
    run(stageScript<W>(*this, *root, kCarriage));
}

void GamePlaySceneWedding::pressBride(engine::Vec2 at) {
    // The waits add up to 11.7 seconds. The last row moves the stage directly instead of calling
    // arm, because the hint for a ring is the arrow loop on the root's timeline and not the hint
    // hand.
    static constexpr Row kBrideAndVows[] = {
        {.name = "bride", .node = "", .animation = "girlOut"},
        {.wait = 0.3,
         .node = "bg/buggie2",
         .animation = "buggieMove",
         .loop = true,
         .sound = kCarriageSound,
         .soundLoops = true},
        {.wait = 2.0, .node = "bg/buggie2", .holdAt = 0, .step = [](W& w) { w.stopEffects(); }},
        {.node = "", .animation = "girgoBack"},
        {.wait = 2.6, .node = "bg5/charWedding", .animation = "breathing1", .loop = true},
        {.name = "vows", .wait = 1.5, .sound = "sounds/wedding/speaking/fatherSound1.mp3"},
        {.wait = 2.0, .sound = "sounds/wedding/speaking/yes1.mp3"},
        {.wait = 0.3, .sound = "sounds/wedding/speaking/fatherSound2.mp3"},
        {.wait = 2.0,
         .node = "",
         .animation = "ringCome1",
         .sound = "sounds/wedding/speaking/yes2.mp3"},
        {.name = "first ring armed",
         .wait = 1.0,
         .node = "",
         .animation = "handArrowMove1",
         .loop = true,
         .step = [](W& w) { w.stage.moveTo(Stage::FirstRingArmed); }},
    };
    if (!stage.is(Stage::BrideArmed) || !hits(*dummy2, at)) {
        return;
    }
    playEffect(kSelectionSound);
    stage.moveTo(Stage::BrideAndVows);
    hintHand->setVisible(false);
    // She is a child of bg/buggie2, which the rows set moving again; hidden, she is not seen in
    // it.
    carriageGirl->setVisible(false);
    run(stageScript<W>(*this, *root, kBrideAndVows));
}

// The ring is taken where its close-up shows it; the stage holds still while it is carried.
// A ring taken again on its way home stops gliding, and its hint does not come back.
bool GamePlaySceneWedding::takeRing(Ring& ring, engine::Vec2 at) {
    // The held stage is accepted too, so a second touch on a carried ring takes it again. The test
    // uses the draggable ring, which releaseRing hides, and not the close-up.
    if (!stage.isAny({ring.armed, ring.held}) || !hits(*ring.ring, at)) {
        return false;
    }
    // A glide left running would pull the ring away from the finger, and the delayed hint would
    // replace the frame held below.
    ring.ring->stopAllActions();
    playEffect(kSelectionSound);
    ring.ring->setVisible(true);
    ring.closeUp->setVisible(false);
    root->timeline()->holdAt(ring.heldFrame);
    // kStageMoves has no move from a held stage to itself, so the stage changes only when the ring
    // was still armed.
    if (stage.is(ring.armed)) {
        stage.moveTo(ring.held);
    }
    return true;
}

void GamePlaySceneWedding::touchMoveContent(const engine::Touch& touch) {
    ActivityFrame::touchMoveContent(touch);
    // Each ring has its own held stage, so at most one is dragged. When dragRing wears the first
    // ring the stage becomes FirstRing, which does not match the second ring's held stage later in
    // the same loop.
    for (Ring& ring : rings) {
        if (stage.is(ring.held)) {
            dragRing(ring, layerPoint(touch));
        }
    }
}

// The ring is worn as soon as it meets its finger.
void GamePlaySceneWedding::dragRing(Ring& ring, engine::Vec2 at) {
    // The position is set before the test below, so the boxes are compared where the ring is now.
    ring.ring->setPosition(at);
    trailEffect->stop();
    // Any overlap of the two boxes is enough; the touch point itself need not be on the finger.
    if (!ring.ring->boundingBox().intersects(ring.finger->boundingBox())) {
        return;
    }
    // Once the stage is no longer held, further moves and the lift of the same touch skip this
    // ring, so its rows start once and it does not glide home.
    stage.moveTo(ring.worn);
    root->timeline()->play(ring.wearAnimation, false);
    (this->*ring.wear)();
}

void GamePlaySceneWedding::wearFirstRing() {
    // The waits add up to 4.5 seconds. A row names one sound, so the second sound has its own row
    // without a wait and starts along with the first.
    static constexpr Row kFirstRing[] = {
        {.name = "first ring"},
        {.wait = 1.0, .sound = kRingWear, .step = [](W& w) { w.restartBurst(); }},
        {.sound = kWhenWearRing},
        {.wait = 1.0, .node = "", .animation = "ringScreenGo1"},
        {.wait = 1.5, .node = "", .animation = "ringCome2"},
        {.name = "second ring armed",
         .wait = 1.0,
         .node = "",
         .animation = "handArrowMove2",
         .loop = true,
         .step = [](W& w) { w.stage.moveTo(Stage::SecondRingArmed); }},
    };
    run(stageScript<W>(*this, *root, kFirstRing));
}

void GamePlaySceneWedding::wearSecondRing() {
    // The waits add up to 11.833 seconds. The kiss loops, so it lasts until the breathing1 row
    // replaces it 3.333 seconds later.
    static constexpr Row kSecondRingAndKiss[] = {
        {.name = "second ring"},
        {.wait = 1.0, .sound = kRingWear, .step = [](W& w) { w.restartBurst(); }},
        {.sound = kWhenWearRing},
        {.sound = "sounds/wedding/when-ring-ceremony-done.mp3"},
        {.wait = 3.0,
         .node = "",
         .animation = "ringScreenGo2",
         .step = [](W& w) { w.stopEffects(); }},
        {.name = "kiss",
         .wait = 1.5,
         .node = "bg5/charWedding",
         .animation = "kiss",
         .loop = true,
         .sound = kDanceStart},
        {.wait = 3.333,
         .node = "bg5/charWedding",
         .animation = "breathing1",
         .loop = true,
         .step = [](W& w) { w.restartEndScene(); }},
        {.wait = 2.0, .node = "", .animation = "cakeBgCome"},
        {.node = "bg5/charWedding", .animation = "breathing2", .loop = true},
        {.name = "first cut armed",
         .wait = 1.0,
         .step = [](W& w) { w.arm(Stage::FirstCutArmed, kHandAtKnife); }},
    };
    run(stageScript<W>(*this, *root, kSecondRingAndKiss));
}

// A ring let go short of its finger glides home; it stays armed and can be taken again.
void GamePlaySceneWedding::touchUpContent(const engine::Touch& touch) {
    ActivityFrame::touchUpContent(touch);
    // A ring that met its finger during the drag has already left its held stage, so lifting the
    // touch does nothing to it.
    for (Ring& ring : rings) {
        if (stage.is(ring.held)) {
            releaseRing(ring);
        }
    }
}

// The glide and the hint that follows it run on the ring, so that taking it stops both.
void GamePlaySceneWedding::releaseRing(Ring& ring) {
    using namespace engine::act;
    stage.moveTo(ring.armed);
    // The ring is hidden just below while the close-up stands in for it, but it must still travel
    // back, since takeRing tests its box.
    ring.ring->run(moveTo(kRingReturnSeconds, ring.home));
    ring.closeUp->setVisible(true);
    ring.ring->setVisible(false);
    // This runs beside the glide and waits equally long, so the arrow returns as the ring reaches
    // home. Capturing the ring by reference works because it is an element of the scene's own
    // array.
    ring.ring->run(sequence(wait(kRingReturnSeconds),
                            call([this, &ring] { root->timeline()->play(ring.arrowLoop, true); })));
}

// One tap cuts once: the second cut is armed only when the first one's rows have run.
void GamePlaySceneWedding::pressKnife(engine::Vec2 at) {
    // The waits add up to 3.2 seconds, during which the stage is FirstCut and taps on the knife
    // are ignored.
    static constexpr Row kFirstCut[] = {
        {.name = "first cut", .node = "bg5/charWedding", .animation = "breathing2", .loop = true},
        {.node = "", .animation = "cakeCut1"},
        {.wait = 2.5, .step = [](W& w) { w.showGroomPiece(); }},
        {.name = "second cut armed",
         .wait = 0.7,
         .step = [](W& w) { w.arm(Stage::SecondCutArmed, kHandAtKnife); }},
    };
    if (!stage.isAny({Stage::FirstCutArmed, Stage::SecondCutArmed}) || !hits(*knife, at)) {
        return;
    }
    playEffect(kSelectionSound);
    hintHand->setVisible(false);
    // The check above lets only the two armed stages through, so the other branch is always the
    // second cut.
    if (stage.is(Stage::FirstCutArmed)) {
        stage.moveTo(Stage::FirstCut);
        run(stageScript<W>(*this, *root, kFirstCut));
    } else {
        // No move in kStageMoves leaves this stage, so the knife does not react again.
        stage.moveTo(Stage::EatingAndDance);
        eatAndDance();
    }
}

// The second cut, the couple eating, then the finale in the same rows.
void GamePlaySceneWedding::eatAndDance() {
    // The finale row comes after about 12.5 seconds of waits. No row arms a stage here, as the
    // ceremony ends with the looping dance.
    static constexpr Row kEatingAndFinale[] = {
        {.name = "second cut", .node = "", .animation = "cakeCut2"},
        {.wait = 2.8333, .step = [](W& w) { w.showBridePiece(); }},
        {.wait = 0.7, .node = "", .animation = "cakeGo", .step = [](W& w) { w.restartBurst(); }},
        {.name = "eating", .wait = 1.3, .node = "bg5/charWedding", .animation = "eat1"},
        {.wait = 3.333, .node = "bg5/charWedding", .animation = "eat2"},
        {.wait = 3.333, .node = "bg5/charWedding", .animation = "breathing2", .loop = true},
        {.name = "finale",
         .wait = 1.0,
         .node = "",
         .animation = "danceBgCome",
         .step = [](W& w) { w.finale(); }},
        {.wait = 1.0, .node = "danceBg", .animation = "bgAni", .loop = true},
        {.node = "", .animation = "bgMove1", .loop = true, .step = [](W& w) { w.dance(); }},
        {.node = "heart", .animation = "heartAni", .loop = true, .sound = kDanceStart},
    };
    run(stageScript<W>(*this, *root, kEatingAndFinale));
}

// Called from the last row of a stage that waits for a tap. The move to the armed stage must be
// listed in kStageMoves; the press method that answers the tap hides the hand again.
void GamePlaySceneWedding::arm(Stage armed, engine::Vec2 at) {
    hintHand->setVisible(true);
    hintHand->setPosition(at);
    stage.moveTo(armed);
}

void GamePlaySceneWedding::restartBurst() {
    burstEffect->reset();
}

void GamePlaySceneWedding::stopEffects() {
    stopAllEffect();
}

// loadStage stopped this effect at the build, so it first shows when the kiss is over.
void GamePlaySceneWedding::restartEndScene() {
    endScene->reset();
}

// Hidden by buildContent until the first cut has played for 2.5 seconds.
void GamePlaySceneWedding::showGroomPiece() {
    groomPiece->setVisible(true);
}

// The counterpart for the second cut, 2.8333 seconds after it starts.
void GamePlaySceneWedding::showBridePiece() {
    bridePiece->setVisible(true);
}
