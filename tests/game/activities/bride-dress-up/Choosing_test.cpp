// Choosing an item: the stored key at the tap, the preview's flight, the worn pictures on
// landing, the bride's reaction, and the category buttons held while an item flies.
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/bride-dress-up/DressUpFixture.hpp"

namespace gametest {
namespace {

// Follows one chosen item through its whole sequence: the tap stores the choice and hides the
// grid, a preview sprite flies for half a second, the item is worn on landing, and 1.2 s after the
// tap the bride reacts, holds and returns to her idle pose. A table with one row per category
// drives the shared tests, and three single tests cover the flight's start, choosing the same item
// twice, and taps during the flight. Moments are checked a frame or two before and after they are
// due. Journal and audio marks are taken first, so that only later writes and sounds are compared.
constexpr double kFrame = 1.0 / 60;
// The second of the grid's four slots, counted from 0. The preview is put back here after landing,
// so later flights start from it.
const engine::Vec2 kSlot1{157.02, 372.74};
// Not in the order of the category numbers, so don't index it by category. It is only searched, to
// show that the flower choice writes under none of these names.
const char* const kChoiceKeys[] = {"crown", "dress", "firak", "earRings", "shoes", "flower"};

// The category is the number of its button, from 0, while items count from 1. The stored value is
// the item less 1, so crown item 3 is written as "crown=2". The hold is in seconds, from the start
// of the reaction to the return to the idle pose.
struct Choice {
    int category;
    int item;
    const char* key;  // nullptr: not remembered
    const char* preview;
    const char* previewPicture;
    engine::Vec2 target;
    std::vector<std::pair<std::string, std::string>> worn;  // node path, picture
    const char* reaction;
    double hold;
    std::vector<std::string> sounds;  // voice line, then effect
};

// GoogleTest finds this by argument lookup and uses it to show a failing row as, say, "crown 3"
// instead of raw bytes.
void PrintTo(const Choice& c, std::ostream* out) {
    *out << kBride.categories[c.category] << " " << c.item;
}

// Must stay above kChoices, whose rows build their paths from it: objects in one source file are
// initialized in the order they are defined.
const std::string kFace = "girl/centreBone_0/faceBone/";

// The items are spread over the three pages: 3 is on page 0, 6 and 5 on page 1, and 9, 12 and 10
// on page 2. Dress, earrings and shoes each change two sprites. The sound number is the category
// plus 1, except for the shoes, which share number 2 with the dress.
const Choice kChoices[] = {
    {0,
     3,
     "crown",
     "selecCrown",
     "dressUp/crown/3.png",
     {553, 554},
     {{kFace + "hairBone/crown", "dressUp/crown/3.png"}},
     "jump",
     2.0,
     {"sounds/dressUp/speaking/1.mp3", "sounds/dressUp/1.mp3"}},
    {1,
     6,
     "dress",
     "selecDress",
     "dressUp/selecDress/6.png",
     {569, 269},
     {{"girl/centreBone_0/upperDressBone/upperDress", "dressUp/upperDress/6.png"},
      {"girl/centreBone_0/lowerDressBone/lowerDress", "dressUp/lowerDress/6.png"}},
     "dance",
     2.0,
     {"sounds/dressUp/speaking/2.mp3", "sounds/dressUp/2.mp3"}},
    {2,
     9,
     "firak",
     "selecFirak",
     "dressUp/firak/9.png",
     {477, 318},
     {{kFace + "backHairBone/firak", "dressUp/firak/9.png"}},
     "seeShoes",
     3.4,
     {"sounds/dressUp/speaking/3.mp3", "sounds/dressUp/3.mp3"}},
    {3,
     12,
     nullptr,
     "selecFlower",
     "dressUp/flowers/12.png",
     {560, 355},
     {{"girl/centreBone_0/rightArmBone/rightArmBone1/rightHandBone/flowerBone/flower",
       "dressUp/flowers/12.png"}},
     "jump",
     2.0,
     {"sounds/dressUp/speaking/4.mp3", "sounds/dressUp/4.mp3"}},
    {4,
     5,
     "earRings",
     "selecEarRing",
     "dressUp/earRings/5.png",
     {531, 469},
     {{kFace + "leftEarRings", "dressUp/earRings/5.png"},
      {kFace + "rightEarRings", "dressUp/earRings/5.png"}},
     "dance",
     2.0,
     {"sounds/dressUp/speaking/5.mp3", "sounds/dressUp/5.mp3"}},
    {5,
     10,
     "shoes",
     "selecShoes",
     "dressUp/smallShoes/10.png",
     {576, 56},
     {{"girl/centreBone_0/rightlegBone/rightLegBone1/rightShoes", "dressUp/rightShoes/10.png"},
      {"girl/centreBone_0/leftlegBone/leftlegBone1/leftShoe", "dressUp/leftShoes/10.png"}},
     "seeShoes",
     3.4,
     {"sounds/dressUp/speaking/2.mp3", "sounds/dressUp/2.mp3"}},
};

class DressUpChoosing : public DressUpTest {
  protected:
    // The scene must be entered before its buttons can be waited for, so the base goes first.
    void SetUp() override {
        DressUpTest::SetUp();
        buttonsAlive();
    }
    // How far `at` is along the way from `from` to `to` (0 to 1), or -1 when it is off the line.
    static double along(engine::Vec2 from, engine::Vec2 to, engine::Vec2 at) {
        const engine::Vec2 way = to - from;
        const engine::Vec2 done = at - from;
        const double cross = way.x * done.y - way.y * done.x;
        const double length2 = way.x * way.x + way.y * way.y;
        // The cross product is the distance from the line times the length of the way, so the
        // limit grows with the way: over a length of 100, a point may be 0.0001 off. The two ends
        // must differ, because the squared length is the divisor below.
        if (std::abs(cross) > 1e-6 * length2) {
            return -1;
        }
        return (way.x * done.x + way.y * done.y) / length2;
    }
};

class EveryCategory : public DressUpChoosing, public ::testing::WithParamInterface<Choice> {};

TEST_P(EveryCategory, TheTapStoresTheIndexHidesTheGridAndShowsThePreview) {
    const Choice& choice = GetParam();
    // Opening the category and turning pages comes before the marks, so its sounds are not counted
    // with those of the tap.
    showItem(choice.category, choice.item);
    const std::size_t writes = journalMark();
    const std::size_t sounds = audioMark();
    device.tap(thumbnail(choice.category, choice.item));

    if (choice.key) {
        EXPECT_EQ(writesSince(writes), std::vector<std::string>{std::string(choice.key) + "=" +
                                                                std::to_string(choice.item - 1)});
    } else {
        // Other writes are allowed here; only the choice keys are ruled out. The "=" keeps a
        // longer key with the same beginning from matching.
        for (const std::string& write : writesSince(writes)) {
            for (const char* key : kChoiceKeys) {
                EXPECT_FALSE(write.starts_with(std::string(key) + "=")) << write;
            }
        }
    }
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection1.mp3"});
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_FALSE(visible("up"));
    EXPECT_FALSE(visible("down"));
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_TRUE(visible(choice.preview));
    EXPECT_EQ(sprite(choice.preview).picture(), choice.previewPicture);
    for (const auto& [path, picture] : choice.worn) {
        EXPECT_FALSE(visible(path)) << path << " is worn only when the preview lands";
    }
    // The buttons' timeline stands still from the tap until the bride is back in her idle pose.
    const engine::Timeline& buttons = timelineOf("girlBtns");
    EXPECT_EQ(buttons.currentFrame(), 160);
    EXPECT_FALSE(buttons.playing());
}

TEST_P(EveryCategory, AfterHalfASecondTheItemIsWornWithSparkleAndSounds) {
    const Choice& choice = GetParam();
    auto& sparkle = dynamic_cast<engine::ParticleEffect&>(*device.node("shineStar"));
    EXPECT_FALSE(sparkle.active()) << "stopped since the build";
    // Compared as a difference, since the effect may have been started before this test looks at
    // it.
    const int restarts = sparkle.restarts();
    choose(choice.category, choice.item);
    const std::size_t sounds = audioMark();
    // Stops two frames before landing; the four frames below end two frames after it. The mark
    // comes after the tap, so only the landing's sounds are compared.
    device.advance(0.5 - 2 * kFrame);
    EXPECT_TRUE(visible(choice.preview));
    EXPECT_TRUE(effectsSince(sounds).empty());

    device.advance(4 * kFrame);
    for (const auto& [path, picture] : choice.worn) {
        EXPECT_TRUE(visible(path)) << path;
        EXPECT_EQ(sprite(path).picture(), picture) << path;
    }
    EXPECT_EQ(effectsSince(sounds), choice.sounds);
    EXPECT_EQ(sparkle.restarts(), restarts + 1);
    EXPECT_TRUE(sparkle.active());
    EXPECT_FALSE(visible(choice.preview));
    EXPECT_EQ(device.node(choice.preview)->position(), kSlot1);
    if (choice.key) {
        EXPECT_EQ(settings().getInt(choice.key), choice.item - 1);
    }
}

// For the crown, the reaction is due at 1.2 s and its end at 3.2 s. The checks fall one frame
// before and two frames after each, so either change may be off by a frame but not by much more.
TEST_P(EveryCategory, TheBrideReactsAfter1Point2SecondsAndHoldsBeforeHerIdlePose) {
    const Choice& choice = GetParam();
    choose(choice.category, choice.item);
    device.advance(1.2 - kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    device.advance(3 * kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), choice.reaction);
    EXPECT_FALSE(timelineOf("girl").looping());

    device.advance(choice.hold - 3 * kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), choice.reaction);
    EXPECT_EQ(timelineOf("girlBtns").currentFrame(), 160);
    device.advance(3 * kFrame);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "see");
    EXPECT_TRUE(timelineOf("girl").looping());
    EXPECT_EQ(timelineOf("girlBtns").currentAnimation(), "animation2");
    EXPECT_TRUE(timelineOf("girlBtns").looping());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryCategory, ::testing::ValuesIn(kChoices));

TEST_F(DressUpChoosing, ThePreviewFliesFromItsLayoutPlaceFirstThenFromGridSlot1) {
    const engine::Vec2 target{477, 318};
    const engine::Vec2 layoutPlace = device.node("selecFirak")->position();
    // If both starting points were the same, the two flights could not be told apart.
    ASSERT_NE(layoutPlace, kSlot1);
    for (const auto& [item, from] : {std::pair{2, layoutPlace}, std::pair{11, kSlot1}}) {
        SCOPED_TRACE(item);
        choose(2, item);
        // Half of the 0.5 s flight. The bounds are wide, so the exact pace is left open, but a
        // preview off the straight line gives -1 and fails as well. The 0.3 s below takes it past
        // landing and back to its slot.
        device.advance(0.25);
        const double progress = along(from, target, device.node("selecFirak")->position());
        EXPECT_GT(progress, 0.3);
        EXPECT_LT(progress, 0.7);
        device.advance(0.3);
        EXPECT_EQ(device.node("selecFirak")->position(), kSlot1);
    }
}

TEST_F(DressUpChoosing, TheSameItemAgainRewritesItsKeyAndPlaysTheWholeSequence) {
    choose(1, 6);
    // The first sequence ends 3.2 s after its tap, so the second choice starts from the idle pose.
    device.advance(4);
    const std::size_t writes = journalMark();
    const std::size_t sounds = audioMark();
    choose(1, 6);
    // The value is the same as before, yet it must be written again.
    EXPECT_EQ(writesSince(writes), std::vector<std::string>{"dress=5"});
    EXPECT_TRUE(visible("selecDress"));
    device.advance(0.6);
    EXPECT_FALSE(visible("selecDress"));
    device.advance(0.7);
    EXPECT_EQ(timelineOf("girl").currentAnimation(), "dance");
    // The mark precedes the category button, so its sound is included; a superset leaves room for
    // other effects in this stretch.
    EXPECT_THAT(effectsSince(sounds),
                ::testing::IsSupersetOf({"sounds/selection.mp3", "sounds/selection1.mp3",
                                         "sounds/dressUp/speaking/2.mp3", "sounds/dressUp/2.mp3"}));
}

// Item 7 is on page 1 and flies until 0.5 s. The tap at 0.3 s does nothing; the one at 0.6 s opens
// the grid, although the bride has yet to react. The page carries over, so the dresses shown are 5
// to 8.
TEST_F(DressUpChoosing, CategoryButtonsWaitForTheFlyingItemThenOpenOnTheCurrentPage) {
    choose(0, 7);
    device.advance(0.3);
    openCategory(1);
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_TRUE(shownThumbnails().empty());
    device.advance(0.3);
    openCategory(1);
    EXPECT_TRUE(visible("itemsGrid"));
    EXPECT_EQ(shownThumbnails(), (std::vector<std::string>{"dressThumb5", "dressThumb6",
                                                           "dressThumb7", "dressThumb8"}));
}

}  // namespace
}  // namespace gametest
