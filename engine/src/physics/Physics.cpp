/*
 * Builds a body from size, material and border, and hands the caller sole ownership.
 */
#include "engine/physics/Physics.hpp"

namespace engine {

std::unique_ptr<PhysicsBody> PhysicsBody::edgeBox(Size size, PhysicsMaterial material,
                                                  double border) {
    return std::make_unique<PhysicsBody>(PhysicsBody(size, material, border));
}

}  // namespace engine
