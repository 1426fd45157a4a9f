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
    const std::string_view whole = path;
    const engine::Node* node = &root;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        node = node->findChild(path.substr(0, slash));
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    EXPECT_NE(node, nullptr) << "no node at " << whole;
    return node ? const_cast<engine::Node&>(*node) : const_cast<engine::Node&>(root);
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
