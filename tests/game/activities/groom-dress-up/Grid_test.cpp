// The groom's item grid: the pager arrows, the page kept while a piece flies, the slots, and
// the arrow touch that is not claimed.
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/ParticleEffect.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"

namespace gametest {
namespace {

// Opens categories once their buttons react, then pages, picks or reads thumbnails. Twelve items
// in four slots make three pages, and item n stands on page (n - 1) / 4. The page number belongs
// to the grid and not to a category, so it outlives both the grid's closing and a change of
// category. The trail serves as a witness: it restarts or moves only if a touch got past the
// arrows to the scene.
class GroomGrid : public GroomTest {
  protected:
    void SetUp() override {
        GroomTest::SetUp();
        buttonsAlive();
    }
    engine::ParticleEffect& trail() const {
        return dynamic_cast<engine::ParticleEffect&>(*device.node("trailEffect"));
    }
};

// One walk round the pages: "down" from page 0 leads to page 2, "up" from page 2 to page 0.
TEST_F(GroomGrid, ArrowsTurnThePagesRoundBothWays) {
    openCategory(4);
    ASSERT_EQ(shownThumbnails(), page(4, 0));
    // The last step goes down straight after an upward wrap, so the page must really be 0 again
    // and not merely look like it.
    const std::pair<const char*, int> walk[] = {{"down", 2}, {"down", 1}, {"down", 0}, {"up", 1},
                                                {"up", 2},   {"up", 0},   {"down", 2}};
    for (const auto& [arrow, to] : walk) {
        device.tap(arrow);
        EXPECT_EQ(shownThumbnails(), page(4, to)) << arrow << " to page " << to;
        EXPECT_TRUE(visible("itemsGrid"));
    }
}

TEST_F(GroomGrid, AnArrowTapPlaysTheSelectionSoundAndIsNotClaimed) {
    openCategory(0);
    const int restarts = trail().restarts();
    const engine::Vec2 before = trail().position();
    for (const char* arrow : {"up", "down"}) {
        SCOPED_TRACE(arrow);
        const std::size_t sounds = audioMark();
        EXPECT_FALSE(device.touchDown(centreOf(arrow)));
        EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"sounds/selection.mp3"});
        // The move is sent although nothing claimed the touch; had the scene received it, the
        // trail would have left its place.
        device.touchMove(engine::Vec2{400, 300});
        device.touchUp();
    }
    EXPECT_EQ(trail().restarts(), restarts);
    EXPECT_EQ(trail().position(), before) << "no move reached the scene";
}

TEST_F(GroomGrid, ACategoryTapWhileAPieceFliesDoesNothingThenTheGridOpensOnTheLastPage) {
    openCategory(3);
    // From page 0 this wraps to page 2, where item 10 stands: (10 - 1) / 4 = 2.
    device.tap("down");
    device.tap(thumbnail(3, 10));
    device.advance(0.3);
    const std::size_t sounds = audioMark();
    openCategory(1);
    EXPECT_FALSE(visible("itemsGrid"));
    EXPECT_TRUE(shownThumbnails().empty());
    EXPECT_TRUE(effectsSince(sounds).empty());
    // After 0.6 s in all the piece has landed and the category buttons react again.
    device.advance(0.3);
    openCategory(1);
    EXPECT_TRUE(visible("itemsGrid"));
    EXPECT_EQ(shownThumbnails(), page(1, 2));
}

TEST_F(GroomGrid, The72ThumbnailsShowTheirItemInTheirSlotWhateverTheirPage) {
    const char* const folders[] = {"dressUp1/smallCrown/", "dressUp1/smallShirt/",
                                   "dressUp1/smallPent/",  "dressUp1/smallBow/",
                                   "dressUp1/smallHair/",  "dressUp1/smallShoes/"};
    const engine::Vec2 slots[] = {
        {155.9, 487.72}, {157.02, 372.74}, {153.7, 257.77}, {151.27, 142.79}};
    for (int category = 0; category < 6; ++category) {
        for (int item = 1; item <= 12; ++item) {
            const engine::Sprite& shown = sprite(thumbnail(category, item));
            // Items 1, 5 and 9 share the first slot; item 6 gives (6 - 1) % 4 = 1, the second.
            EXPECT_EQ(shown.position(), slots[(item - 1) % 4]) << thumbnail(category, item);
            EXPECT_EQ(shown.picture(), folders[category] + std::to_string(item) + ".png");
        }
    }
}

}  // namespace
}  // namespace gametest
