// The groom's package content: every layout starts its entrance animations from the pose its
// node tree shows, the panel's buttons are in the stage's coordinates, and the pictures of
// one item match while the twelve items of a folder differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/layout/Timeline.hpp"
#include "engine/scene/Node.hpp"
#include "game/activities/groom-dress-up/GroomTest.hpp"

namespace gametest {
namespace {

struct EntranceAnimation {
    const char* layout;
    const char* animation;
};

// The animations that first move each layout once the scene is on stage.
constexpr EntranceAnimation kEntrances[] = {
    {"boy2.csb", "breathing"},
    {"dressUpBtns_Boy.csb", "animation1"},
    {"curtains_window.csb", "curtainsAni"},
};

using GroomPackage = GroomTest;

// A node that the first frame of its entrance animation puts elsewhere would jump (or pop in)
// when the fade ends.
TEST_F(GroomPackage, EveryEntranceAnimationStartsFromTheNodeTree) {
    engine::Layouts& layouts = device.engine().layouts();
    for (const EntranceAnimation& entrance : kEntrances) {
        SCOPED_TRACE(entrance.layout);
        const std::unique_ptr<engine::Node> tree = layouts.instance(entrance.layout);
        const std::unique_ptr<engine::Timeline> timeline = layouts.timeline(entrance.layout);
        const engine::TimelineData& data = timeline->data();
        const engine::TimelineAnimation* animation = data.animation(entrance.animation);
        ASSERT_NE(animation, nullptr) << entrance.animation;
        for (const engine::TimelineTrack& track : data.tracks) {
            const engine::Node* node = tree->findPath(track.path);
            ASSERT_NE(node, nullptr) << track.path;
            const auto first = std::find_if(track.keys.begin(), track.keys.end(), [&](auto& key) {
                return key.frame == animation->start;
            });
            if (first == track.keys.end()) {
                continue;
            }
            if (first->position) {
                EXPECT_EQ(*first->position, node->position()) << track.path;
            }
            if (first->scale) {
                EXPECT_EQ(*first->scale, (engine::Vec2{node->scaleX(), node->scaleY()}))
                    << track.path;
            }
            if (first->opacity) {
                EXPECT_EQ(*first->opacity, node->opacity()) << track.path;
            }
            if (first->visible) {
                EXPECT_EQ(*first->visible, node->visible()) << track.path;
            }
        }
    }
}

TEST_F(GroomPackage, TheButtonsPanelStandsInTheStagesCoordinates) {
    const engine::Node* panel = device.node("girlBtns");
    ASSERT_NE(panel, nullptr);
    for (const engine::Node* node = panel; node != device.layer(); node = node->parent()) {
        EXPECT_EQ(node->position(), (engine::Vec2{0, 0})) << node->name();
        EXPECT_EQ(node->scaleX(), 1.0) << node->name();
        EXPECT_EQ(node->scaleY(), 1.0) << node->name();
    }
}

struct ItemPictures {
    const char* name;
    std::vector<std::string> folders;  // the pieces of one item, thumbnail first
};

const ItemPictures kItems[] = {
    {"crown", {"dressUp1/smallCrown/", "dressUp1/crown/"}},
    {"shirt",
     {"dressUp1/smallShirt/", "dressUp1/selecShirt/", "dressUp1/shirts/",
      "dressUp1/sleves/rightSleve/", "dressUp1/sleves/rightSleve1/", "dressUp1/sleves/leftSleve/",
      "dressUp1/sleves/leftSleve1/"}},
    {"trousers",
     {"dressUp1/smallPent/", "dressUp1/selecPent/", "dressUp1/pents/rightPent/",
      "dressUp1/pents/rightPent1/", "dressUp1/pents/leftPent/", "dressUp1/pents/leftPent1/"}},
    {"bow tie", {"dressUp1/smallBow/", "dressUp1/bow/"}},
    {"hair", {"dressUp1/smallHair/", "dressUp1/hair/frontHair/"}},
    {"shoes", {"dressUp1/smallShoes/", "dressUp1/rightShoes/", "dressUp1/leftShoes/"}},
};

// Apart by at least an eighth of the range in one channel: plain to the eye between two
// flat patches.
bool clearlyApart(engine::Color4 a, engine::Color4 b) {
    constexpr int kClearStep = 32;
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >= kClearStep;
}

TEST_F(GroomPackage, ThePiecesOfAnItemShareItsColourAndTheTwelveItemsDiffer) {
    engine::Textures& textures = device.engine().textures();
    for (const ItemPictures& category : kItems) {
        SCOPED_TRACE(category.name);
        std::vector<engine::Color4> colours;
        for (int item = 1; item <= 12; ++item) {
            std::vector<engine::Color4> pieces;
            for (const std::string& folder : category.folders) {
                auto texture = textures.get(folder + std::to_string(item) + ".png");
                ASSERT_NE(texture, nullptr) << folder << item;
                pieces.push_back(texture->color());
            }
            for (const engine::Color4& piece : pieces) {
                EXPECT_EQ(piece, pieces.front()) << "item " << item;
            }
            colours.push_back(pieces.front());
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_TRUE(clearlyApart(colours[i], colours[j]))
                    << "items " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace
}  // namespace gametest
