/*
 * Loads pictures 1 to 12 of each folder through the engine's textures, takes one colour from each
 * and fails the test for each pair within a folder that is too close.
 */
#include "game/support/ItemColours.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Textures.hpp"
#include "engine/core/Engine.hpp"

namespace gametest {

void expectTwelveClearlyDifferent(engine::Engine& engine, std::span<const char* const> folders) {
    constexpr int kClearStep = 32;
    auto apart = [](engine::Color4 a, engine::Color4 b) {
        // One channel is enough: colours equal in red and green but 32 apart in blue pass.
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >=
               kClearStep;
    };
    for (const char* folder : folders) {
        std::vector<engine::Color4> colours;
        for (int item = 1; item <= 12; ++item) {
            const std::string picture = folder + std::to_string(item) + ".png";
            auto texture = engine.textures().get(picture);
            // Returns at the first missing picture, so later folders go unchecked in that run.
            ASSERT_NE(texture, nullptr) << picture;
            colours.push_back(texture->color());
        }
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                // Non-fatal, so one run names all the close pairs.
                EXPECT_TRUE(apart(colours[i], colours[j]))
                    << folder << " items " << i + 1 << " and " << j + 1;
            }
        }
    }
}

}  // namespace gametest
