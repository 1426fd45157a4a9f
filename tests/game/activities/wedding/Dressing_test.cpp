// The couple and the cake made from the stored choices: a dress-up index v dresses item
// v + 1 (0 keeps the layout's item 1), a cake key holds the item number itself, and a value
// with no picture leaves the layer as it was, without a packaging fault.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Sprite.hpp"
#include "engine/store/Settings.hpp"
#include "game/activities/wedding/WeddingFixture.hpp"

namespace gametest {
namespace {

// Each fixture chooses the values in its constructor, beforeWedding writes them to the settings,
// and the tests then compare the picture of each dressed sprite with the one the value should
// give. The tables tie a key to a layer and its picture folder, and one key may dress several
// layers: "shirt" has five rows and "pent" four. Another fixture makes its choices by playing the
// earlier scenes instead of writing keys. The last one runs on a changed copy of the package,
// which must exist before its device is made.
struct Dressed {
    const char* key;
    const char* path;  // below the couple
    const char* folder;
};

// Rows under centreBone_0 dress the bride and rows under centreBone the groom. The uneven
// spelling, such as "leftpent" beside "rightPent", is part of the node names, and a corrected path
// would find nothing.
const Dressed kCouple[] = {
    {"crown", "centreBone_0/faceBone/hairBone/crown", "dressUp/crown/"},
    {"dress", "centreBone_0/upperDressBone/upperDress", "dressUp/upperDress/"},
    {"dress", "centreBone_0/lowerDressBone/lowerDress", "dressUp/lowerDress/"},
    {"firak", "centreBone_0/faceBone/backHairBone/firak", "dressUp/firak/"},
    {"shoes", "centreBone_0/rightlegBone/rightLegBone1/rightShoes", "dressUp/rightShoes/"},
    {"shoes", "centreBone_0/leftlegBone/leftlegBone1/leftShoe", "dressUp/leftShoes/"},
    {"earRings", "centreBone_0/faceBone/leftEarRings", "dressUp/earRings/"},
    {"earRings", "centreBone_0/faceBone/rightEarRings", "dressUp/earRings/"},
    {"crown1", "centreBone/faceBone/hairBone/crown", "dressUp1/crown/"},
    {"shirt", "centreBone/upperDressBone/upperDress", "dressUp1/shirts/"},
    {"shirt", "centreBone/rightArmBone/rightSleve", "dressUp1/sleves/rightSleve/"},
    {"shirt", "centreBone/rightArmBone/rightARmBone1/rightSleve1", "dressUp1/sleves/rightSleve1/"},
    {"shirt", "centreBone/leftArmBone/leftSleve", "dressUp1/sleves/leftSleve/"},
    {"shirt", "centreBone/leftArmBone/leftArmBone1/leftSleve1", "dressUp1/sleves/leftSleve1/"},
    {"pent", "centreBone/rightlegBone/rightPent", "dressUp1/pents/rightPent/"},
    {"pent", "centreBone/rightlegBone/rightlegBone1/rightpent1", "dressUp1/pents/rightPent1/"},
    {"pent", "centreBone/leftLegBone/leftpent", "dressUp1/pents/leftPent/"},
    {"pent", "centreBone/leftLegBone/leftlegBone1/leftPent1", "dressUp1/pents/leftPent1/"},
    {"bow", "centreBone/upperDressBone/bow", "dressUp1/bow/"},
    {"shoes1", "centreBone/rightlegBone/rightlegBone1/rightShoe", "dressUp1/rightShoes/"},
    {"shoes1", "centreBone/leftLegBone/leftlegBone1/leftShoe", "dressUp1/leftShoes/"},
    {"hair", "centreBone/faceBone/hairBone/hair", "dressUp1/hair/frontHair/"},
};

// These paths start at the scene's root, unlike the couple's, because there is only one cake.
const Dressed kCake[] = {
    {"cake1", "bg5/cake1", "cake/cake1/"},
    {"cake2", "bg5/cake2", "cake/cake2/"},
    {"belt", "bg5/belt", "cake/belt/"},
    {"flower", "bg5/flower", "cake/flowers/"},
    {"decoration", "bg5/decoration", "cake/decoration/"},
    {"texture", "bg5/texture", "cake/texture/"},
};

// The number is the item as the package counts it, from 1. A caller checking a dress-up key has to
// add the 1 itself: a stored 3 is asked for as 4.
std::string picture(const char* folder, int item) {
    return std::string(folder) + std::to_string(item) + ".png";
}

// The stored keys are written in the hub, after the title screen has reset them to 1.
class Dressing : public WeddingTest {
  protected:
    using WeddingTest::WeddingTest;
    void beforeWedding() override {
        // A key with several rows is written several times with the same value, which changes
        // nothing.
        for (const Dressed& part : kCouple) {
            settings().setInt(part.key, coupleValue);
        }
        for (const Dressed& layer : kCake) {
            settings().setInt(layer.key, cakeValue);
        }
    }
    // Both couples: the one at the altar and the one that dances.
    void expectCouple(int item) {
        // The 22 rows are checked on both couples, 44 sprites in all, and the path in the message
        // tells which couple is wrong.
        for (const char* who : {"bg5/charWedding/", "charDance/couple/"}) {
            for (const Dressed& part : kCouple) {
                const std::string path = who + std::string(part.path);
                EXPECT_EQ(sprite(path).picture(), picture(part.folder, item)) << path;
            }
        }
    }

    // A derived fixture must change these in its constructor: beforeWedding reads them later, and
    // a change in the test body would come after the keys are stored.
    int coupleValue = 0;
    int cakeValue = 3;
};

// The fixture stores 0 under each of the couple's keys, so this checks the stored 0 rather than an
// absent key.
TEST_F(Dressing, NeverDressedTheCoupleWearsTheLayoutsItemOne) {
    expectCouple(1);
}

class DressedThree : public Dressing {
  protected:
    DressedThree() { coupleValue = 3; }
};

// The same stored 3 must come out as two different pictures, which would catch the shift by one
// being applied to the cake or left out for the couple.
TEST_F(DressedThree, ADressUpKeyOf3GivesPicture4AndACakeKeyOf3GivesPicture3) {
    expectCouple(4);
    for (const Dressed& layer : kCake) {
        EXPECT_EQ(sprite(layer.path).picture(), picture(layer.folder, 3)) << layer.path;
    }
}

// 0 is what "flower", "decoration" and "texture" read when never stored; the package has no
// picture 0. The fixture's teardown fails on any packaging fault.
class CakeAtZero : public Dressing {
  protected:
    CakeAtZero() { cakeValue = 0; }
};

// The expected picture is number 1, the one the layout starts with, so a layer that was cleared or
// given "0.png" would fail.
TEST_F(CakeAtZero, APicturelessZeroKeepsEachLayerAsTheLayoutMadeIt) {
    for (const Dressed& layer : kCake) {
        EXPECT_EQ(sprite(layer.path).picture(), picture(layer.folder, 1)) << layer.path;
    }
}

class HandWritten : public Dressing {
  protected:
    // One value lies above the twelve items and the other below zero, so both ends of the range
    // are covered. For the couple 40 would mean item 41.
    HandWritten() {
        coupleValue = 40;
        cakeValue = -2;
    }
};

TEST_F(HandWritten, AValueWithNoPictureLeavesEveryLayerAsTheLayoutMadeIt) {
    expectCouple(1);
    for (const Dressed& layer : kCake) {
        EXPECT_EQ(sprite(layer.path).picture(), picture(layer.folder, 1)) << layer.path;
    }
}

// The bride, the cake and the groom made in their own scenes in the same run, before the
// wedding.
class DressedOnTheWay : public WeddingTest {
  protected:
    void beforeWedding() override {
        toActivity("cakeDecoration", "GamePlaySceneCake");
        device.advance(1.6);
        device.tap("btn0");
        // The thumbnail's number is the item: this drag stores 2 under "cake1", and the belt's
        // below leads to picture 4.
        dragOnto("cakeBaseThumb2", "dummy");
        device.tap("btn2");
        dragOnto("beltThumb4", "dummy");
        toActivity("homeButton", "GamePlaySceneSelection");
        device.advance(3);
        dressIn("brideDressUp", "GamePlaySceneDressUp",
                {"btn1", "dressThumb2", "btn4", "earRingsThumb4"});
        dressIn("groomDressup", "GamePlaySceneDressUp1",
                {"btn1", "shirtThumb3", "btn5", "shoesThumb4"});
    }
    void dragOnto(const char* from, const char* to) {
        // Both points are read before the finger goes down, so a thumbnail that moves with the
        // finger cannot shift the path.
        const engine::Vec2 start = centreOf(from);
        const engine::Vec2 end = centreOf(to);
        device.touchDown(start);
        for (int i = 1; i <= 6; ++i) {
            device.frames(1);
            // Dividing by 6.0 keeps the fraction real; whole numbers would give 0 until the last
            // step. At i = 6 the finger is exactly on the target before it is lifted.
            device.touchMove(start + (end - start) * (i / 6.0));
        }
        device.touchUp();
        device.advance(0.6);
    }
    // Opens the scene from the hub, taps a category button and a thumbnail per pair, and
    // goes home again.
    void dressIn(const char* tile, const char* sceneClass, std::vector<const char*> taps) {
        toActivity(tile, sceneClass);
        device.advance(1.6);
        // The list is read two at a time, button then thumbnail, and a last entry without a
        // partner is skipped. The button has to come first, since it opens the category the
        // thumbnail belongs to.
        for (std::size_t i = 0; i + 1 < taps.size(); i += 2) {
            device.tap(taps[i]);
            device.tap(taps[i + 1]);
            device.advance(0.6);
        }
        toActivity("homeButton", "GamePlaySceneSelection");
        device.advance(3);
    }
};

TEST_F(DressedOnTheWay, TheBridesTheCakesAndTheGroomsChoicesShowAtTheWedding) {
    // The second dress is stored as 1 and the third shirt as 2, while the second cake base is
    // stored as 2: the dress-up scenes count from 0 and the cake scene from 1.
    EXPECT_EQ(settings().getInt("dress"), 1);
    EXPECT_EQ(settings().getInt("shirt"), 2);
    EXPECT_EQ(settings().getInt("cake1"), 2);
    EXPECT_EQ(sprite("bg5/cake1").picture(), "cake/cake1/2.png");
    EXPECT_EQ(sprite("bg5/belt").picture(), "cake/belt/4.png");
    for (const char* who : {"bg5/charWedding/", "charDance/couple/"}) {
        const std::string bride = std::string(who) + "centreBone_0/";
        EXPECT_EQ(sprite(bride + "upperDressBone/upperDress").picture(),
                  "dressUp/upperDress/2.png");
        EXPECT_EQ(sprite(bride + "lowerDressBone/lowerDress").picture(),
                  "dressUp/lowerDress/2.png");
        EXPECT_EQ(sprite(bride + "faceBone/leftEarRings").picture(), "dressUp/earRings/4.png");
        // No crown was chosen on the way, so the 1 stored at the start shows as picture 2 and not
        // as the layout's picture 1.
        EXPECT_EQ(sprite(bride + "faceBone/hairBone/crown").picture(), "dressUp/crown/2.png")
            << "the title screen's 1";
        const std::string groom = std::string(who) + "centreBone/";
        EXPECT_EQ(sprite(groom + "upperDressBone/upperDress").picture(), "dressUp1/shirts/3.png");
        EXPECT_EQ(sprite(groom + "rightArmBone/rightARmBone1/rightSleve1").picture(),
                  "dressUp1/sleves/rightSleve1/3.png");
        EXPECT_EQ(sprite(groom + "rightlegBone/rightlegBone1/rightShoe").picture(),
                  "dressUp1/rightShoes/4.png");
        EXPECT_EQ(sprite(groom + "leftLegBone/leftlegBone1/leftShoe").picture(),
                  "dressUp1/leftShoes/4.png");
    }
}

// A package whose dancing figure holds its bones itself, and only two of the dress-up parts:
// the dancers wear what their figure has, without a packaging fault (the teardown fails on
// any), and still dance.
class BareDancers : public Dressing {
  protected:
    // The base is built from the copy's folder, so the copy must already exist. Googletest runs
    // SetUpTestSuite before it constructs the first fixture, which guarantees that.
    BareDancers() : Dressing(gameDevice({1920, 1080}, package_->root())) { coupleValue = 3; }
    static void SetUpTestSuite() {
        package_ = std::make_unique<PackageCopy>();
        std::ofstream(package_->root() / "scenes" / "mainChar_1.csb") << kFigure;
        // With these lines gone the figure's bones hang directly below charDance, which is why the
        // test's paths have no "couple/" in them.
        dropLines(package_->root() / "scenes" / "royalWedding_0.csb", "charDance/couple");
    }
    // The copy is shared by the whole suite and given up here, after the last fixture that uses
    // its folder is gone.
    static void TearDownTestSuite() { package_.reset(); }
    // Removes every line that mentions `text`.
    static void dropLines(const std::filesystem::path& file, const std::string& text) {
        std::ifstream in(file);
        std::ostringstream kept;
        for (std::string line; std::getline(in, line);) {
            if (line.find(text) == std::string::npos) {
                kept << line << '\n';
            }
        }
        // The file is read to its end and closed before it is opened for writing, because opening
        // it that way empties it.
        in.close();
        std::ofstream(file) << kept.str();
    }
    // Indentation nests the nodes, so it must be kept when this is edited. The last animation ends
    // at frame 1300, just inside the length of 1301. Of the couple's 22 table rows only the crown
    // and the shirt's upperDress find a node here.
    static constexpr const char* kFigure =
        "node mainChar_1\n"
        "  node centreBone_0 pos=110,300\n"
        "    node faceBone pos=-8,198\n"
        "      node hairBone pos=0,30\n"
        "        sprite crown picture=dressUp/crown/1.png\n"
        "  node centreBone pos=-110,276\n"
        "    node upperDressBone pos=0,50\n"
        "      sprite upperDress picture=dressUp1/shirts/1.png\n"
        "timeline length=1301\n"
        "animation handsup 0 149\n"
        "animation dance1 181 400\n"
        "animation kissHand 401 640\n"
        "animation clapping 641 900\n"
        "animation dance2 901 1090\n"
        "animation pickGirl 1091 1300\n"
        "key centreBone 0 pos=-110,276\n"
        "key centreBone 1300 pos=-110,306\n";
    static std::unique_ptr<PackageCopy> package_;
};

std::unique_ptr<PackageCopy> BareDancers::package_;

TEST_F(BareDancers, TheDancersWearWhatTheirFigureHasAndDance) {
    // Both sprites start with picture 1 in the figure, so picture 4 can only come from the stored
    // 3.
    EXPECT_EQ(sprite("charDance/centreBone_0/faceBone/hairBone/crown").picture(),
              picture("dressUp/crown/", 4));
    EXPECT_EQ(sprite("charDance/centreBone/upperDressBone/upperDress").picture(),
              picture("dressUp1/shirts/", 4));
    playTo(Stage::SecondCut);
    // The mark comes after playing up to the second cut and before making it, so only a dance
    // round that follows the cut is counted.
    const std::size_t mark = journalMark();
    act(Stage::SecondCut);
    EXPECT_GE(waitForStage("dance round", mark), 0);
}

}  // namespace
}  // namespace gametest
