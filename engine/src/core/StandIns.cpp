/*
 * Defines the destructor here, where Node's header is included.
 */
#include "engine/core/StandIns.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

StandIns::~StandIns() = default;

}  // namespace engine
