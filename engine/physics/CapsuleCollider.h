#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder with half-sphere ends along one local axis. `height` is the whole
// length including both ends; a height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;

  protected:
    void buildShape(ColliderShape& shape) const override;
};

}  // namespace engine
