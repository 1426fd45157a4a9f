#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

struct PhysicsMaterial {
    double density = 0.1;
    double restitution = 0.5;
    double friction = 0.5;
};

// A body attached to a node. Only static edge boxes exist; nothing collides.
class PhysicsBody {
  public:
    static std::unique_ptr<PhysicsBody> edgeBox(Size size, PhysicsMaterial material = {},
                                                double border = 1);
    Size size() const { return size_; }
    PhysicsMaterial material() const { return material_; }
    double border() const { return border_; }
    bool isStatic() const { return true; }

  private:
    PhysicsBody(Size size, PhysicsMaterial material, double border)
        : size_(size), material_(material), border_(border) {}
    Size size_;
    PhysicsMaterial material_;
    double border_;
};

// The physics world of a scene.
class PhysicsWorld {
  public:
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 gravity) { gravity_ = gravity; }

  private:
    Vec2 gravity_{0, -98};
};

}  // namespace engine
