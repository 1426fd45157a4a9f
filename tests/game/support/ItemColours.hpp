#pragma once

#include <span>

namespace engine {
class Engine;
}

namespace gametest {

// Fails the test unless the twelve pictures of each folder differ clearly in colour (by at
// least an eighth of the range in one channel), so a photo tells the items apart.
void expectTwelveClearlyDifferent(engine::Engine& engine, std::span<const char* const> folders);

}  // namespace gametest
