// The item grid on its own: pages of any slot count, wrapping arrows, the page kept across
// categories, and the order in which a touch picks a thumbnail.
#include "kit/ItemGrid.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"
#include "game/kit/KitStage.hpp"

namespace gametest {
namespace {

constexpr std::array<GridCategory, 2> kCategories = {{
    {.name = "crown", .thumbnailFolder = "dressUp/smallCrown/"},
    {.name = "dress", .thumbnailFolder = "dressUp/smallDress/"},
}};
// Three slots a page: twelve items make four pages.
constexpr std::array<engine::Vec2, 3> kSlots = {{{150, 500}, {150, 350}, {150, 200}}};

// A grid on the hub's layer, with a stage of its own holding the panel and the arrows.
class ItemGridTest : public KitStage {
  protected:
    void SetUp() override {
        KitStage::SetUp();
        for (const char* part : {"itemsGrid", "up", "down"}) {
            addSprite(part, part == std::string("itemsGrid") ? "frame.png" : "home.png",
                      part == std::string("up") ? engine::Vec2{600, 500} : engine::Vec2{600, 150})
                .setVisible(false);
        }
        grid = std::make_unique<ItemGrid>(device.engine(), *stage,
                                          GridDesc{.categories = kCategories, .slots = kSlots});
        grid->addTo(*device.layer(), 4);
    }

    // The visible thumbnails, by name, category by category.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (int c = 0; c < 2; ++c) {
            for (int item = 1; item <= 12; ++item) {
                if (grid->thumbnail(c, item).visible()) {
                    names.push_back(grid->thumbnail(c, item).name());
                }
            }
        }
        return names;
    }

    std::unique_ptr<ItemGrid> grid;
};

TEST_F(ItemGridTest, ShowsOnePageOfTheSelectedCategoryAndKeepsThePageAcrossCategories) {
    EXPECT_EQ(grid->pageCount(), 4);
    EXPECT_TRUE(shown().empty()) << "created hidden";
    grid->gridPage = 1;
    grid->show();
    EXPECT_TRUE(device.node("itemsGrid")->visible());
    EXPECT_EQ(shown(), (std::vector<std::string>{"crownThumb4", "crownThumb5", "crownThumb6"}));
    EXPECT_EQ(grid->thumbnail(0, 5).position(), kSlots[1]);
    grid->selectedCategory = 1;
    grid->show();
    EXPECT_EQ(shown(), (std::vector<std::string>{"dressThumb4", "dressThumb5", "dressThumb6"}));
    grid->hide();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(device.node("up")->visible());
}

TEST_F(ItemGridTest, ArrowsWrapBothWaysAndOnlyWhileShown) {
    const engine::Vec2 up = at("up");
    const engine::Vec2 down = at("down");
    EXPECT_FALSE(grid->turnPage(up)) << "a hidden arrow takes nothing";
    grid->show();
    EXPECT_FALSE(grid->turnPage({300, 320}));
    struct Turn {
        engine::Vec2 arrow;
        int page;
    };
    for (const Turn& turn : {Turn{down, 3}, Turn{down, 2}, Turn{up, 3}, Turn{up, 0}, Turn{up, 1}}) {
        EXPECT_TRUE(grid->turnPage(turn.arrow));
        EXPECT_EQ(grid->gridPage, turn.page);
    }
}

TEST_F(ItemGridTest, PicksItemByItemInTheGivenCategoryOrderAndNeverAHiddenThumbnail) {
    grid->show();
    const engine::Vec2 middle = at("crownThumb2");
    std::optional<GridPick> picked = grid->pick(middle);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->category, 0);
    EXPECT_EQ(picked->item, 2);
    // Both categories' second item at the same place: the order decides.
    grid->thumbnail(1, 2).setVisible(true);
    const std::array<int, 2> dressFirst = {1, 0};
    picked = grid->pick(middle, dressFirst);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->category, 1);
    grid->hide();
    EXPECT_FALSE(grid->pick(middle));
}

// Thumbnails shown outside their page lie over others in the same slot: the one drawn in
// front (the later category, then the later item) is the one picked.
TEST_F(ItemGridTest, FrontmostPicksTheThumbnailDrawnOverTheOthers) {
    grid->show();
    const engine::Vec2 slot = at("crownThumb2");
    struct Case {
        int category;
        int item;
        bool shown;
        GridPick front;
    };
    const Case cases[] = {
        {0, 5, true, {0, 5}},   // a later crown in the same slot
        {1, 2, true, {1, 2}},   // a dress over both crowns
        {1, 2, false, {0, 5}},  // the dress gone again
        {0, 5, false, {0, 2}},  // only the page's own crown
    };
    for (const Case& c : cases) {
        grid->thumbnail(c.category, c.item).setVisible(c.shown);
        const std::optional<GridPick> picked = grid->frontmost(slot);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->category, c.front.category);
        EXPECT_EQ(picked->item, c.front.item);
    }
    grid->hide();
    EXPECT_FALSE(grid->frontmost(slot));
}

}  // namespace
}  // namespace gametest
