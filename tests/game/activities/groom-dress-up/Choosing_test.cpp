// Choosing an item for the groom: the stored key at the tap, the piece's straight flight,
// every worn node of the category re-pictured on landing, the groom's reaction.
#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"

namespace gametest {
namespace {

constexpr double kFrame = 1.0 / 60;
// Where a piece is put after landing, and so where its later flights start; the first flight
// starts from its place in the layout.
const engine::Vec2 kSlot1{157.02, 372.74};

// A node of the groom that takes the chosen item's picture on landing, with the folder its
// pictures come from. One choice can change several, such as a shirt with its four sleeve parts.
struct Worn {
    std::string path;
    std::string folder;
    bool shown;  // shown on landing; the others keep their visibility
};

// What one choice must cause. The category counts from 0 and the item from 1, while the value
// stored under key is the item less one. The target is where the piece flies to, and hold is how
// long the reaction lasts in seconds before the groom breathes again.
struct Choice {
    int category;
    int item;
    const char* key;
    const char* piece;
    const char* pieceFolder;
    engine::Vec2 target;
    std::vector<Worn> worn;
    bool breathesAtTheTap;
    const char* reaction;
    double hold;
    std::vector<std::string> sounds;  // in the order they start
};

// Names a case by its category and item in the test output.
void PrintTo(const Choice& c, std::ostream* out) {
    *out << kGroom.categories[c.category] << " " << c.item;
}

// These strings are built from top to bottom, so each must stand above those made from it, and all
// of them above kChoices.
const std::string kBody = "boy/centreBone/";
const std::string kHead = kBody + "faceBone/hairBone/";
const std::string kSpeaking = "sounds/dressUp1/speaking/";
const std::string kOh = kSpeaking + "Girl-Expressions/1.mp3";

// One entry for each category, with items spread from 1 to 12 so that both ends of the range are
// tried. Reaction and hold go together: dance 4.1666 s, bow 4.666 s, wave 3.333 s.
const Choice kChoices[] = {
    {.category = 0,
     .item = 3,
     .key = "crown1",
     .piece = "selecCrown",
     .pieceFolder = "dressUp1/crown/",
     .target = {488, 578},
     .worn = {{kHead + "crown", "dressUp1/crown/", true}},
     .breathesAtTheTap = true,
     .reaction = "dance",
     .hold = 4.1666,
     .sounds = {kSpeaking + "1.mp3", "sounds/dressUp1/1.mp3"}},
    {.category = 1,
     .item = 6,
     .key = "shirt",
     .piece = "selecShirt",
     .pieceFolder = "dressUp1/selecShirt/",
     .target = {505, 356},
     .worn = {{kBody + "upperDressBone/upperDress", "dressUp1/shirts/", true},
              {kBody + "rightArmBone/rightSleve", "dressUp1/sleves/rightSleve/", false},
              {kBody + "rightArmBone/rightARmBone1/rightSleve1", "dressUp1/sleves/rightSleve1/",
               false},
              {kBody + "leftArmBone/leftSleve", "dressUp1/sleves/leftSleve/", false},
              {kBody + "leftArmBone/leftArmBone1/leftSleve1", "dressUp1/sleves/leftSleve1/",
               false}},
     .breathesAtTheTap = false,
     .reaction = "bow",
     .hold = 4.666,
     .sounds = {kSpeaking + "2.mp3", "sounds/dressUp1/2.mp3"}},
    {.category = 2,
     .item = 9,
     .key = "pent",
     .piece = "selecPent",
     .pieceFolder = "dressUp1/selecPent/",
     .target = {486, 210},
     .worn = {{kBody + "rightlegBone/rightPent", "dressUp1/pents/rightPent/", true},
              {kBody + "rightlegBone/rightlegBone1/rightpent1", "dressUp1/pents/rightPent1/",
               false},
              {kBody + "leftLegBone/leftpent", "dressUp1/pents/leftPent/", false},
              {kBody + "leftLegBone/leftlegBone1/leftPent1", "dressUp1/pents/leftPent1/", false}},
     .breathesAtTheTap = false,
     .reaction = "wave",
     .hold = 3.333,
     .sounds = {kOh, kSpeaking + "3.mp3", "sounds/dressUp1/3.mp3"}},
    {.category = 3,
     .item = 12,
     .key = "bow",
     .piece = "selecBow",
     .pieceFolder = "dressUp1/bow/",
     .target = {495, 374},
     .worn = {{kBody + "upperDressBone/bow", "dressUp1/bow/", true}},
     .breathesAtTheTap = false,
     .reaction = "dance",
     .hold = 4.1666,
     .sounds = {kOh, kSpeaking + "4.mp3", "sounds/dressUp1/4.mp3"}},
    {.category = 4,
     .item = 5,
     .key = "hair",
     .piece = "selecHair",
     .pieceFolder = "dressUp1/hair/frontHair/",
     .target = {495, 544},
     .worn = {{kHead + "hair", "dressUp1/hair/frontHair/", true}},
     .breathesAtTheTap = false,
     .reaction = "bow",
     .hold = 4.666,
     .sounds = {kOh, kSpeaking + "5.mp3", "sounds/dressUp1/5.mp3"}},
    {.category = 5,
     .item = 1,
     .key = "shoes1",
     .piece = "selecShoes",
     .pieceFolder = "dressUp1/rightShoes/",
     .target = {479, 106},
     .worn = {{kBody + "rightlegBone/rightlegBone1/rightShoe", "dressUp1/rightShoes/", true},
              {kBody + "leftLegBone/leftlegBone1/leftShoe", "dressUp1/leftShoes/", true}},
     .breathesAtTheTap = true,
     .reaction = "wave",
     .hold = 3.333,
     .sounds = {kOh, kSpeaking + "3.mp3", "sounds/dressUp1/3.mp3"}},
};

// Builds a picture's name from folder and item: "dressUp1/crown/" and 3 give
// "dressUp1/crown/3.png".
std::string picture(const std::string& folder, int item) {
    return folder + std::to_string(item) + ".png";
}

class GroomChoosing : public GroomTest {
  protected:
    void SetUp() override {
        GroomTest::SetUp();
        buttonsAlive();
    }
};

class EveryGroomCategory : public GroomChoosing, public ::testing::WithParamInterface<Choice> {};

TEST_P(EveryGroomCategory, TheTapStoresTheIndexAndSendsThePieceOnItsWay) {
    const Choice& choice = GetParam();
    // Comes before the marks, so that nothing it writes or plays is counted as the tap's.
    showItem(choice.category, choice.item);
    const std::size_t writes = journalMark();
    const std::size_t sounds = audioMark();
    device.tap(thumbnail(choice.category, choice.item));

    // The whole list is compared, so the tap must write this key and no other; crown item 3 gives
    // "crown1=2".
    EXPECT_EQ(writesSince(writes), std::vector<std::string>{std::string(choice.key) + "=" +
                                                            std::to_string(choice.item - 1)});
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection1.mp3"});
    for (const char* hidden : {"itemsGrid", "up", "down"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_TRUE(visible(choice.piece));
    EXPECT_EQ(sprite(choice.piece).picture(), picture(choice.pieceFolder, choice.item));
    for (const Worn& worn : choice.worn) {
        // Picture 1 is what the groom wears at the start, and it must stay while the piece is in
        // the air.
        EXPECT_EQ(sprite(worn.path).picture(), picture(worn.folder, 1))
            << worn.path << " changes only when the piece lands";
    }
    // The buttons stand still from the tap until the groom breathes again.
    EXPECT_EQ(playing("girlBtns"), "held at 160");
}

TEST_P(EveryGroomCategory, LandingAfterHalfASecondPutsTheItemOnEveryWornNode) {
    const Choice& choice = GetParam();
    auto& sparkle = dynamic_cast<engine::ParticleEffect&>(*device.node("shineStar"));
    EXPECT_FALSE(sparkle.active()) << "stopped since the build";
    const int restarts = sparkle.restarts();
    // One piece the layout shows is hidden first: it must stay hidden unless it is listed.
    for (const Worn& worn : choice.worn) {
        // With every listed node hidden, one that is visible after landing was shown by the
        // landing itself.
        device.node(worn.path)->setVisible(false);
    }
    choose(choice.category, choice.item);
    const std::size_t sounds = audioMark();
    // The flight lasts 0.5 s. This stops two frames short of it, and the four frames below end two
    // frames past it.
    device.advance(0.5 - 2 * kFrame);
    EXPECT_TRUE(visible(choice.piece));
    EXPECT_TRUE(effectsSince(sounds).empty());

    device.advance(4 * kFrame);
    for (const Worn& worn : choice.worn) {
        EXPECT_EQ(sprite(worn.path).picture(), picture(worn.folder, choice.item)) << worn.path;
        // For the shirt this means the upper dress appears while the four sleeves take their new
        // pictures but stay hidden.
        EXPECT_EQ(visible(worn.path), worn.shown) << worn.path;
    }
    EXPECT_EQ(effectsSince(sounds), choice.sounds);
    EXPECT_EQ(sparkle.restarts(), restarts + 1);
    EXPECT_FALSE(visible(choice.piece));
    EXPECT_EQ(device.node(choice.piece)->position(), kSlot1);
    EXPECT_EQ(settings().getInt(choice.key), choice.item - 1);
}

TEST_P(EveryGroomCategory, TheFlightIsAStraightEvenMoveFromTheLayoutThenFromSlot1) {
    const Choice& choice = GetParam();
    const engine::Vec2 layoutPlace = device.node(choice.piece)->position();
    // If the two starting points were equal, the first flight could not be told from the later
    // ones.
    ASSERT_NE(layoutPlace, kSlot1);
    // The second item is the next one, with 12 going round to 1: item 3 is followed by 4, item 12
    // by 1. It therefore differs from the first and stays within 1 to 12.
    for (const auto& [item, from] :
         {std::pair{choice.item, layoutPlace}, std::pair{choice.item % 12 + 1, kSlot1}}) {
        SCOPED_TRACE(item);
        choose(choice.category, item);
        // Without easing, 0.2 s of the 0.5 s cover 40 % of the way.
        device.advance(0.2);
        const engine::Vec2 at = device.node(choice.piece)->position();
        // For the crown's second flight, x is 157.02 + 330.98 * 0.4 = 289.412.
        EXPECT_NEAR(at.x, from.x + (choice.target.x - from.x) * 0.4, 1e-6);
        EXPECT_NEAR(at.y, from.y + (choice.target.y - from.y) * 0.4, 1e-6);
        // Completes the half second and adds one frame, by which time the piece has landed and
        // been put back to the slot.
        device.advance(0.3 + kFrame);
        EXPECT_EQ(device.node(choice.piece)->position(), kSlot1);
        device.advance(5);
    }
}

TEST_P(EveryGroomCategory, TheGroomReactsAfter1Point2SecondsAndHoldsBeforeBreathingAgain) {
    const Choice& choice = GetParam();
    const std::string reaction = std::string(choice.reaction) + " once";
    choose(choice.category, choice.item);
    // (seconds after the tap, the groom, the buttons)
    const std::tuple<double, std::string, std::string> steps[] = {
        {1.2 - kFrame, "breathing looped", "held at 160"},
        {1.2 + 2 * kFrame, reaction, "held at 160"},
        {1.2 + choice.hold - 4 * kFrame, reaction, "held at 160"},
        {1.2 + choice.hold + 2 * kFrame, "breathing looped", "animation2 looped"},
    };
    // The steps give times since the tap, so each advance covers only the difference. For a hold
    // of 3.333 s the checks fall at about 1.183, 1.233, 4.466 and 4.566 s, around the start and
    // the end of the reaction.
    double now = 0;
    for (const auto& [at, groom, buttons] : steps) {
        device.advance(at - now);
        now = at;
        EXPECT_EQ(playing("boy"), groom) << at << " s";
        EXPECT_EQ(playing("girlBtns"), buttons) << at << " s";
    }
}

// Crown and shoes calm the groom at once; the others let a running reaction go on.
TEST_P(EveryGroomCategory, OnlyCrownAndShoesReturnTheGroomToBreathingAtTheTap) {
    const Choice& choice = GetParam();
    choose(1, 2);
    // The bow starts 1.2 s after the tap, so at 1.3 s it has just begun and the second choice
    // falls inside it.
    device.advance(1.3);
    ASSERT_EQ(playing("boy"), "bow once");
    choose(choice.category, choice.item);
    // Checked with no time passed since the second tap, so a change can only come from the tap and
    // not from the new reaction, which is still 1.2 s away.
    EXPECT_EQ(playing("boy"), choice.breathesAtTheTap ? "breathing looped" : "bow once");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryGroomCategory, ::testing::ValuesIn(kChoices));

TEST_F(GroomChoosing, TheSameItemAgainRewritesItsKeyAndRepeatsTheWholeSequence) {
    choose(2, 7);
    // The first wave ends 1.2 + 3.333 = 4.533 s after its tap, so the second choice meets a groom
    // at rest.
    device.advance(5);
    const std::size_t writes = journalMark();
    const std::size_t sounds = audioMark();
    choose(2, 7);
    // The value is the one already stored, yet the write must still reach the journal.
    EXPECT_EQ(writesSince(writes), std::vector<std::string>{"pent=6"});
    EXPECT_TRUE(visible("selecPent"));
    // Past the landing at 0.5 s; the 0.7 s that follow make 1.3 s, just after the reaction starts.
    device.advance(0.6);
    EXPECT_FALSE(visible("selecPent"));
    EXPECT_EQ(sprite(kBody + "rightlegBone/rightPent").picture(), "dressUp1/pents/rightPent/7.png");
    device.advance(0.7);
    EXPECT_EQ(playing("boy"), "wave once");
    // This mark was taken before choose, so the list opens with the two selection sounds heard up
    // to the tap, and the three of the landing follow in their order.
    EXPECT_THAT(effectsSince(sounds),
                ::testing::ElementsAre("sounds/selection.mp3", "sounds/selection1.mp3", kOh,
                                       kSpeaking + "3.mp3", "sounds/dressUp1/3.mp3"));
}

}  // namespace
}  // namespace gametest
