#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Files.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Faults.hpp"
#include "engine/layout/Layouts.hpp"
#include "engine/scene/Node.hpp"
#include "engine/support/TestEngine.hpp"

namespace layouttest {

// The node at "a/b" below `root` ("" is the root); fails the test when there is none.
inline engine::Node& at(const engine::Node& root, std::string_view path) {
    engine::Node* node = root.findPath(path);
    EXPECT_NE(node, nullptr) << "no node at " << path;
    return node ? *node : const_cast<engine::Node&>(root);
}

// An engine on the engine tests' package, with layouts found through "scenes" as the game
// finds its own.
class LayoutTest : public ::testing::Test {
  protected:
    LayoutTest() { test->files().addSearchPath("scenes"); }

    engine::Layouts& layouts() { return test->layouts(); }
    const std::vector<engine::Fault>& faults() { return test->faults().all(); }

    enginetest::TestEngine test;
};

}  // namespace layouttest
