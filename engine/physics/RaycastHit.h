#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// Where a ray met something. collider is nullptr when the ray hit the ground plane.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    Vector3 normal = Vector3::up();
    float distance = 0.0f;
};

}  // namespace engine
