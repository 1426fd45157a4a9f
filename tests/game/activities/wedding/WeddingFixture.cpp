/*
 * Plays the wedding activity as a player would, by taps and drags, and reads the journal to know
 * when each stage has come. Set-up goes through the hub to the wedding; from there a test either
 * calls the single steps itself or lets playTo chain decoration, action and wait up to a given
 * stage. Marks tie the calls together: a wait or search counts just the journal entries made since
 * its mark, so a mark belongs before the step whose effect is awaited. The name tables and the
 * stage order all rest on the order of the Stage enum.
 */
#include "game/activities/wedding/WeddingFixture.hpp"

#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/Journal.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

namespace gametest {

namespace {

// The most taps on "up" that apply spends looking for a thumbnail.
constexpr int kPages = 3;
// Where the knife lies on the table once the table has come, in the layer.
constexpr engine::Vec2 kKnifeOnTable{730, 163};
// Must list the stages as the enum does, since playTo gets the next stage by adding one to the
// current.
constexpr Stage kOrder[] = {Stage::Confirm,    Stage::Carriage, Stage::Bride,    Stage::FirstRing,
                            Stage::SecondRing, Stage::FirstCut, Stage::SecondCut};

}  // namespace

const char* firedName(Stage stage) {
    // Indexed by the enum's value, so a stage added or moved there must be added or moved here
    // too.
    constexpr const char* kNames[] = {"confirm",     "carriage",  "bride",     "first ring",
                                      "second ring", "first cut", "second cut"};
    return kNames[static_cast<int>(stage)];
}

const char* armedName(Stage stage) {
    // The tick has no "armed" row of its own: Confirm waits on "decoration".
    constexpr const char* kNames[] = {"decoration",       "carriage armed",    "bride armed",
                                      "first ring armed", "second ring armed", "first cut armed",
                                      "second cut armed"};
    return kNames[static_cast<int>(stage)];
}

void WeddingTest::SetUp() {
    GameTest::SetUp();
    toHub();
    // The hook runs while the hub is up, so what a subclass sets there is in place before the
    // wedding's scene is entered.
    beforeWedding();
    device.host().send("returnFromUnity", {{"bundleid", "10"}});
    device.advance(0.4);
    toActivity("royalWedding", "GamePlaySceneWedding");
}

void WeddingTest::decorationOpen() {
    waitForStage("decoration");
}

void WeddingTest::apply(int category, int item) {
    device.tap("btn" + std::to_string(category));
    // Visibility is tested before each tap, so an item on the open page costs no paging.
    for (int page = 0; page < kPages && !visible(thumbnail(category, item)); ++page) {
        device.tap("up");
    }
    // A failed assertion leaves just this method; the caller carries on unless it checks.
    ASSERT_TRUE(visible(thumbnail(category, item))) << thumbnail(category, item);
    device.tap(thumbnail(category, item));
}

void WeddingTest::decorate() {
    decorationOpen();
    // Category 2 is the gate; the 0.9 s after it let it grow.
    apply(2, 1);
    device.advance(0.9);
}

// For Bride this confirms, awaits "carriage armed", taps the carriage, awaits "bride armed" and
// stops. The break comes before the stage's own act, so adding one never runs past SecondCut.
void WeddingTest::playTo(Stage stage) {
    decorate();
    for (Stage earlier : kOrder) {
        if (earlier == stage) {
            break;
        }
        act(earlier);
        const std::size_t mark = journalMark();
        const Stage next = static_cast<Stage>(static_cast<int>(earlier) + 1);
        waitForStage(armedName(next), mark);
    }
}

void WeddingTest::act(Stage stage) {
    switch (stage) {
        case Stage::Confirm:
            device.tap("tickBtn");
            break;
        case Stage::Carriage:
            device.tap("dummy1");
            break;
        case Stage::Bride:
            device.tap("dummy2");
            break;
        case Stage::FirstRing:
            dragRing(0, centreOf("finger1"));
            break;
        case Stage::SecondRing:
            dragRing(1, centreOf("finger2"));
            break;
        case Stage::FirstCut:
        case Stage::SecondCut:
            device.tap("knife");
            break;
    }
    // This frame runs before playTo takes its mark, so the wait that follows sees what is
    // journaled later.
    device.frames(1);
}

void WeddingTest::actEarly(Stage stage) {
    if (stage != Stage::FirstCut && stage != Stage::SecondCut) {
        act(stage);
        return;
    }
    // Tapping "knife" by name would follow the node to wherever it is now, so the cuts use the
    // fixed point, turned from layer to world space.
    device.tap(device.layer()->toWorld(kKnifeOnTable));
    device.frames(1);
}

void WeddingTest::dragRing(int ring, engine::Vec2 to, int moves) {
    const engine::Vec2 from = ringGrip(ring);
    device.touchDown(from);
    for (int i = 1; i <= moves; ++i) {
        device.frames(1);
        // With 4 moves the finger goes a quarter of the way each frame and ends at `to`.
        device.touchMove(from + (to - from) * (static_cast<double>(i) / moves));
    }
    device.frames(1);
    device.touchUp();
}

engine::Vec2 WeddingTest::ringGrip(int ring) const {
    return centreOf(ring == 0 ? "ring1" : "ring2");
}

bool WeddingTest::ran(std::string_view name, std::size_t mark) const {
    for (const engine::JournalEntry& entry : journalSince(mark)) {
        const std::string* stage = entry.field("name");
        // An entry may lack the "name" field, so the pointer is tested before it is read.
        if (entry.event == "stage" && stage && *stage == name) {
            return true;
        }
    }
    return false;
}

std::string WeddingTest::thumbnail(int category, int item) const {
    // Category 2, item 1 gives "gateThumb1". The category is not range-checked and must be 0 to 2.
    return std::string(kStageItemNames[category]) + "Thumb" + std::to_string(item);
}

engine::Node& WeddingTest::node(std::string_view path) const {
    engine::Node* found = device.node(path);
    if (!found) {
        ADD_FAILURE() << "no node " << path;
        // A reference cannot be null, so a missing node ends the test here by an exception, after
        // the failure has recorded its path.
        throw std::runtime_error("no node " + std::string(path));
    }
    return *found;
}

}  // namespace gametest
