// Placing a part: it lands the moment its copy meets the cake, with the finger still down,
// and its item number is stored; a copy let go short of the cake goes back to the grid.
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/cake/CakeFixture.hpp"

namespace gametest {
namespace {

// Where a copy let go short of the cake ends its glide back, in layer coordinates. It is one point
// for every kind, and the copy is hidden once it gets there.
const engine::Vec2 kReturnPoint{816, 326};

// One kind of part with the outcome expected when it is placed. category is a zero-based index
// into kCake.categories and kDragCopies, while key is the name its item number is stored under,
// which can differ from the picture folder ("flower" but "cake/flowers/"). Category 1 has no row
// because it goes on by rubbing, not by one move onto the cake; CakeRegrab covers it.
struct Placement {
    int category;
    int item;
    const char* key;
    const char* layer;
    const char* picture;
    engine::Vec2 target;
    // The scale the copy takes once it has landed and is hidden; during the glide it is 1.0.
    double restingScale;
    std::vector<std::string> sounds;  // voice line, then effect
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Placement. It names the row in failure messages.
void PrintTo(const Placement& p, std::ostream* out) {
    *out << kCake.categories[p.category] << " " << p.item;
}

// No row uses item 1, the value the settings hold beforehand, so a placement that stored nothing
// cannot pass. Categories 0 and 4 expect the same pair of sounds, so sounds alone do not tell the
// kinds apart.
const Placement kPlacements[] = {
    {0,
     7,
     "cake1",
     "cakeMaking/cake1",
     "cake/cake1/7.png",
     {513.98, 320.84},
     0.4,
     {"sounds/cakeMaking/speaking/2.mp3", "sounds/cakeMaking/2.mp3"}},
    {2,
     2,
     "belt",
     "cakeMaking/belt",
     "cake/belt/2.png",
     {474, 348},
     0.562,
     {"sounds/cakeMaking/speaking/3.mp3", "sounds/cakeMaking/3.mp3"}},
    {3,
     11,
     "flower",
     "cakeMaking/flower",
     "cake/flowers/11.png",
     {481, 286},
     0.8,
     {"sounds/cakeMaking/speaking/4.mp3", "sounds/cakeMaking/4.mp3"}},
    {4,
     5,
     "decoration",
     "cakeMaking/decoration",
     "cake/decoration/5.png",
     {466, 526},
     0.8,
     {"sounds/cakeMaking/speaking/2.mp3", "sounds/cakeMaking/2.mp3"}},
    {5,
     12,
     "texture",
     "cakeMaking/texture",
     "cake/texture/12.png",
     {471, 347},
     0.5,
     {"sounds/cakeMaking/speaking/1.mp3", "sounds/cakeMaking/1.mp3"}},
};

class CakePlacing : public CakeTest, public ::testing::WithParamInterface<Placement> {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
    // Looked up by category alone, so every item of a kind is dragged with the same node.
    engine::Node& copy() const { return *device.node(kDragCopies[GetParam().category]); }
    // True if any stop of the effects was logged after the mark, whichever sounds it cut.
    bool effectsCut(std::size_t mark) const {
        for (const engine::AudioEvent& event : audio().events().since(mark)) {
            if (event.kind == engine::AudioEvent::Kind::EffectsStopped) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(CakePlacing, ThePartLandsWhileTheFingerIsDownAndLiftingItChangesNothing) {
    const Placement& placement = GetParam();
    auto& shine = effect("shineStars");
    const int shines = shine.restarts();
    pickUp(placement.category, placement.item);
    EXPECT_FALSE(visible(thumbnail(placement.category, placement.item)));
    EXPECT_TRUE(copy().visible());
    // Marked after the pick-up, so the list below holds just what the move onto the cake writes.
    const std::size_t writes = journalMark();
    device.touchMove(onCake());
    // No time has passed since the move, so the number is stored when the copy meets the cake and
    // not when the glide ends. For the first row the single entry is "cake1=7".
    EXPECT_EQ(cakeWritesSince(writes), std::vector<std::string>{std::string(placement.key) + "=" +
                                                                std::to_string(placement.item)});
    EXPECT_EQ(copy().scaleX(), 1.0) << "the copy glides at full size";

    const std::size_t sounds = audioMark();
    // The glide takes 0.2 s. The test stops two frames before its end, then steps four frames to
    // stand two frames past it, which pins the landing to that window.
    device.advance(0.2 - 2 * kFrame);
    EXPECT_TRUE(copy().visible()) << "still gliding";
    EXPECT_TRUE(effectsSince(sounds).empty());
    device.advance(4 * kFrame);
    EXPECT_FALSE(copy().visible());
    EXPECT_TRUE(standsAt(copy(), placement.target));
    EXPECT_DOUBLE_EQ(copy().scaleX(), placement.restingScale);
    EXPECT_TRUE(visible(placement.layer));
    EXPECT_EQ(sprite(placement.layer).picture(), placement.picture);
    EXPECT_TRUE(visible(thumbnail(placement.category, placement.item)));
    EXPECT_EQ(effectsSince(sounds), placement.sounds);
    EXPECT_EQ(shine.restarts(), shines + 1);
    EXPECT_GT(device.node("cameraButton")->runningActions(), 0u) << "the camera is offered";

    // Fresh marks after the landing: from here on, lifting the finger must add no write and no
    // stopped effect. The 0.5 s wait outlasts a 0.2 s glide, so a copy wrongly sent back would be
    // caught away from its target.
    const std::size_t lifted = journalMark();
    const std::size_t cut = audioMark();
    device.touchUp();
    device.advance(0.5);
    EXPECT_TRUE(cakeWritesSince(lifted).empty());
    EXPECT_FALSE(effectsCut(cut)) << "the release found no drag to end";
    EXPECT_TRUE(standsAt(copy(), placement.target));
    EXPECT_EQ(sprite(placement.layer).picture(), placement.picture);
    EXPECT_EQ(settings().getInt(placement.key), placement.item);
}

TEST_P(CakePlacing, ACopyLetGoShortOfTheCakeGlidesBackAndNothingIsStored) {
    const Placement& placement = GetParam();
    // The layer may already show a default part, so its state is recorded and compared rather than
    // assumed hidden.
    const bool layerShown = visible(placement.layer);
    const std::string layerPicture = sprite(placement.layer).picture();
    // Marked before the pick-up, so a write made by picking up would count as well.
    const std::size_t writes = journalMark();
    pickUp(placement.category, placement.item);
    device.touchMove(shortOfCake());
    EXPECT_TRUE(standsAt(copy(), device.layer()->toLocal(shortOfCake())));
    device.touchUp();
    // The way back also takes 0.2 s, and the thumbnail stays hidden until the copy has arrived.
    device.advance(0.2 - 2 * kFrame);
    EXPECT_FALSE(visible(thumbnail(placement.category, placement.item)));
    device.advance(4 * kFrame);
    EXPECT_TRUE(standsAt(copy(), kReturnPoint));
    EXPECT_FALSE(copy().visible());
    EXPECT_TRUE(visible(thumbnail(placement.category, placement.item)));
    EXPECT_TRUE(cakeWritesSince(writes).empty());
    EXPECT_EQ(settings().getInt(placement.key), 1) << "as the main menu wrote it";
    EXPECT_EQ(visible(placement.layer), layerShown);
    EXPECT_EQ(sprite(placement.layer).picture(), layerPicture);
    EXPECT_EQ(device.node("cameraButton")->runningActions(), 0u) << "nothing to photograph yet";
}

// Two tests for each of five rows, ten in all.
INSTANTIATE_TEST_SUITE_P(Categories, CakePlacing, ::testing::ValuesIn(kPlacements));

using CakePlacingAgain = CakeTest;

TEST_F(CakePlacingAgain, TheLastPartOfAKindWinsAndTheCameraPulseStopsAtEachPick) {
    buttonsAlive();
    place(2, 3);
    device.advance(0.3);
    // Without a running pulse the zero expected after the next pick would prove nothing, so the
    // test stops here.
    ASSERT_GT(device.node("cameraButton")->runningActions(), 0u);
    pickUp(2, 9);
    EXPECT_EQ(device.node("cameraButton")->runningActions(), 0u);
    // A pulse stopped midway could leave the button enlarged or shrunk; the pick has to restore
    // its scale too.
    EXPECT_EQ(device.node("cameraButton")->scaleX(), 1.0);
    device.touchMove(onCake());
    device.touchUp();
    device.advance(0.3);
    EXPECT_EQ(settings().getInt("belt"), 9);
    EXPECT_EQ(sprite("cakeMaking/belt").picture(), "cake/belt/9.png");
    EXPECT_TRUE(visible(thumbnail(2, 9)));
}

// A kind picked again while its copy still glides: the copy under the finger stays shown
// and follows it, and the glide that was running lands at once.
struct Regrab {
    // Same zero-based index as in Placement. Category 1 is the kind that needs rubbing.
    int category;
    const char* key;
    const char* layer;   // what shows the part on the cake
    const char* folder;  // the layer's pictures
};

void PrintTo(const Regrab& r, std::ostream* out) {
    *out << kCake.categories[r.category];
}

// All six kinds. Each folder ends in a slash because picture() appends only the number and ".png".
const Regrab kRegrabs[] = {
    {0, "cake1", "cakeMaking/cake1", "cake/cake1/"},
    {1, "cake2", "cakeMaking/cake2", "cake/cake2/"},
    {2, "belt", "cakeMaking/belt", "cake/belt/"},
    {3, "flower", "cakeMaking/flower", "cake/flowers/"},
    {4, "decoration", "cakeMaking/decoration", "cake/decoration/"},
    {5, "texture", "cakeMaking/texture", "cake/texture/"},
};

class CakeRegrab : public CakeTest, public ::testing::WithParamInterface<Regrab> {
  protected:
    // Neither is the item the main menu's defaults show.
    static constexpr int kFirst = 3;
    // Differs from kFirst, so a stored number or a picture tells which of the two items landed.
    static constexpr int kSecond = 2;
    void SetUp() override {
        CakeTest::SetUp();
        buttonsAlive();
    }
    // The first and the second item share this node, which is why an old glide could move or hide
    // the copy now under the finger.
    engine::Node& copy() const { return *device.node(kDragCopies[GetParam().category]); }
    // Puts the part on the cake (the knife rubs its frosting to the end); the finger lifts.
    void putOn(int item) {
        // For the kinds that land on one move, no time passes between that move and the return, so
        // a caller that then waits 0.1 s is halfway through the 0.2 s glide.
        pickUp(GetParam().category, item);
        if (GetParam().category == 1) {
            rubOnCake(211);
        } else {
            device.touchMove(onCake());
        }
        device.touchUp();
    }
    // The finger, down on the second item, goes on moving short of the cake for 0.3 s: the
    // copy stays under it, shown, and the first item's thumbnail is back.
    void holdTheSecondShortOfTheCake() {
        const engine::Vec2 finger = shortOfCake();
        // Eighteen frames are 0.3 s, longer than the 0.2 s glide that was under way, so its end
        // falls inside the loop if it still runs. The finger swings one point up and down to make
        // every move a real change of position.
        for (int frame = 0; frame < 18; ++frame) {
            device.touchMove(finger + engine::Vec2{0, frame % 2 == 0 ? 1.0 : -1.0});
            device.frames(1);
            // A failed ASSERT leaves this helper only; the calling test carries on.
            ASSERT_TRUE(copy().visible()) << "frame " << frame;
        }
        // Back to the exact point, so that the position can be compared without the one-point
        // swing.
        device.touchMove(finger);
        device.frames(1);
        EXPECT_TRUE(copy().visible());
        EXPECT_TRUE(standsAt(copy(), device.layer()->toLocal(finger)));
        EXPECT_TRUE(visible(thumbnail(GetParam().category, kFirst)));
    }
    std::string picture(int item) const {
        return GetParam().folder + std::to_string(item) + ".png";
    }
};

TEST_P(CakeRegrab, DuringTheGlideBackTheNewCopyStaysUnderTheFingerAndIsPlacedInSight) {
    const Regrab& regrab = GetParam();
    pickUp(regrab.category, kFirst);
    device.touchMove(shortOfCake());
    device.touchUp();
    // Halfway through the glide back, so the second pick interrupts it.
    device.advance(0.1);
    pickUp(regrab.category, kSecond);
    holdTheSecondShortOfTheCake();
    if (regrab.category == 1) {
        rubOnCake(211);
    } else {
        device.touchMove(onCake());
    }
    device.touchUp();
    // Still inside the 0.2 s placement glide; the further 0.2 s carry it past the end.
    device.advance(0.1);
    EXPECT_TRUE(copy().visible()) << "gliding onto the cake in sight";
    device.advance(0.2);
    EXPECT_EQ(settings().getInt(regrab.key), kSecond);
    EXPECT_EQ(sprite(regrab.layer).picture(), picture(kSecond));
    EXPECT_TRUE(visible(regrab.layer));
}

TEST_P(CakeRegrab, DuringThePlacementGlideThePartLandsAtOnceAndStays) {
    const Regrab& regrab = GetParam();
    putOn(kFirst);
    device.advance(0.1);
    pickUp(regrab.category, kSecond);
    // Checked with no time passed since the pick: picking up again finishes the running placement
    // at once instead of dropping it.
    EXPECT_EQ(sprite(regrab.layer).picture(), picture(kFirst));
    EXPECT_TRUE(visible(regrab.layer));
    holdTheSecondShortOfTheCake();
    device.touchUp();
    device.advance(0.5);
    // The second item never met the cake, so the first one's number has to survive its return.
    EXPECT_EQ(settings().getInt(regrab.key), kFirst);
    EXPECT_EQ(sprite(regrab.layer).picture(), picture(kFirst)) << "the cake shows what is stored";
    EXPECT_TRUE(visible(regrab.layer));
    EXPECT_TRUE(standsAt(copy(), kReturnPoint));
    EXPECT_FALSE(copy().visible());
}

INSTANTIATE_TEST_SUITE_P(Categories, CakeRegrab, ::testing::ValuesIn(kRegrabs));

}  // namespace
}  // namespace gametest
