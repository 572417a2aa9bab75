#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere: centre in the object's local space; the radius grows with the largest scale axis.
class SphereCollider : public Collider {
  public:
    Vector3 center = Vector3::zero();
    float radius = 0.5f;

  protected:
    void buildShape(ColliderShape& shape) const override;
};

}  // namespace engine
