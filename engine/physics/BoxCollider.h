#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box: centre and size in the object's local space, turned and scaled with it.
class BoxCollider : public Collider {
  public:
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();

  protected:
    void buildShape(ColliderShape& shape) const override;
};

}  // namespace engine
