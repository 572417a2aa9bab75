#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point where two solid colliders touch. The normal points from the other collider toward
// the receiver (the way the receiver is pushed out); separation is negative while they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// What a collision call tells the receiver about the other side of the contact.
struct Collision {
    static constexpr size_t kMaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr when static
    std::array<ContactPoint, kMaxContacts> contacts{};
    size_t contactCount = 0;
    // The receiver's velocity minus the other's, before this step's contact response.
    Vector3 relativeVelocity;
    // The impulse (mass x velocity change) this step's contact response gave the receiver.
    Vector3 impulse;

    // The other collider's object.
    SceneObject& sceneObject() const;
    const ContactPoint& contact(size_t index) const { return contacts[index]; }
};

}  // namespace engine
