// Measuring the bride: the tape picked up at its grab area, carried onto the open zone, and
// the timed show of a measurement written down; zones strictly in the order 1 to 5.
#include <string_view>

#include "activities/gown-design/GamePlaySceneGrownDesign.hpp"
#include "engine/action/Actions.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "services/Touches.hpp"

namespace {

using namespace gown;

// A tape let go short of its zone: back to its rest, a pause, the measurement open again.
constexpr double kReturnSeconds = 0.2;
constexpr double kReopenPause = 0.2;
// The bride's still pose, where she starts raising her arms.
constexpr int kGirlStillFrame = 70;

}  // namespace

using G = GamePlaySceneGrownDesign;

// From the moment the tape met its zone and the bride began raising her arms: the stage takes
// the measurement, the reading is written down, she lowers her arms and the next zone opens.
const StageRow<G> G::kReading[] = {
    {.name = "measure",
     .wait = 0.333,
     .node = "girl",
     .animation = "armsUp",
     .loop = true,
     .step = [](G& s) { s.playMeasure(); }},
    {.name = "written",
     .wait = 1.0,
     .sound = "sounds/completion.mp3",
     .step = [](G& s) { s.showReading(); }},
    {.name = "handsDown", .wait = 1.0, .node = "girl", .animation = "handsDown"},
    {.name = "measured",
     .wait = 0.333,
     .node = "girl",
     .animation = "see",
     .loop = true,
     .step = [](G& s) { s.afterReading(); }},
};

// After the fifth reading, from 2.666 s: the burst; at 3.666 s the tape is back and the stage
// closes its measuring; at 4.666 s the bride wears the tunic and skirt in place of her slip.
const StageRow<G> G::kMeasuringDone[] = {
    {.step = [](G& s) { s.burstForTheLast(); }},
    {.name = "measurmentDone",
     .wait = 1.0,
     .animation = "measurmentDone",
     .step = [](G& s) { s.showTape(); }},
    {.name = "baseGown", .wait = 1.0, .step = [](G& s) { s.wearBaseGown(); }},
};

bool G::measureArmed(int k) const {
    return measurement == k && measuring.isAny({Measuring::Open, Measuring::Carried});
}

bool G::tapeHeld(int k) const {
    return measurement == k && measuring.is(Measuring::Carried);
}

void G::openMeasurement() {
    measuring.moveTo(Measuring::Open);
    stageTimeline->play(numbered("handMove", measurement), true);
}

bool G::pickUpTape(engine::Vec2 at) {
    if (!measureArmed(measurement) || !hits(*tapeGrab, at)) {
        return false;
    }
    playEffect(kSelectionSound);
    stageTimeline->holdAt(kMeasuringFrames[measurement - 1]);
    measuring.moveTo(Measuring::Carried);
    return true;
}

void G::carryTape(engine::Vec2 at) {
    if (!tapeHeld(measurement)) {
        return;
    }
    tape->setPosition(at);
    trailEffect.stop();
    // Any overlap will do; both boxes are in the stage's space.
    if (tape->boundingBox().intersects(zones[measurement - 1]->boundingBox())) {
        completeMeasurement();
    }
}

void G::releaseTape() {
    using namespace engine::act;
    if (!tapeHeld(measurement)) {
        return;
    }
    measuring.moveTo(Measuring::Returning);
    tape->run(sequence(moveTo(kReturnSeconds, kTapeRest), wait(kReopenPause),
                       call([this] { openMeasurement(); })));
}

void G::completeMeasurement() {
    measuring.moveTo(Measuring::Shown);
    tape->setVisible(false);
    tape->setPosition(kTapeRest);
    girlTimeline->holdAt(kGirlStillFrame);
    girlTimeline->play("handsup", false);
    run(stageScript<G>(*this, *stage, kReading));
}

void G::playMeasure() {
    stageTimeline->play(numbered("measure", measurement), false);
}

void G::showReading() {
    bursts[measurement - 1]->reset();
    readOuts[measurement - 1]->setVisible(true);
}

void G::afterReading() {
    if (measurement == kMeasurementCount) {
        measuring.moveTo(Measuring::Done);
        run(stageScript<G>(*this, *stage, kMeasuringDone));
        return;
    }
    showTape();
    ++measurement;
    openMeasurement();
}

void G::burstForTheLast() {
    burstEffect->reset();
}

void G::showTape() {
    tape->setVisible(true);
}

void G::wearBaseGown() {
    wornPieces[kTunicCategory]->setVisible(true);
    wornPieces[kSkirtCategory]->setVisible(true);
    slip->setVisible(false);
}
