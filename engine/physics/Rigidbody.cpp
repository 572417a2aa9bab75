/*
 * Keeps a body's motion state between physics steps, plus one shared list of the enabled bodies.
 * Forces and torques either change the velocities at once or add to pending accelerations, while
 * movePosition and moveRotation store a target pose behind a flag. onEnable and onDisable move the
 * body in and out of the list, and registered_ tells whether it is there.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Rigidbody*>& registry() {
    static std::vector<Rigidbody*> bodies;
    return bodies;
}

bool earlier(const Rigidbody* a, const Rigidbody* b) {
    return a->creationOrder() < b->creationOrder();
}

// A mass of zero or less gives 0, so Force and Impulse then change nothing instead of dividing by
// zero. An impulse of 10 on a mass of 2 adds 5 units/s.
float inverseOf(float mass) {
    return mass > 0.0f ? 1.0f / mass : 0.0f;
}
}  // namespace

// registered_ and the pending values start at their defaults, so the copy stays out of the list
// until its own onEnable runs.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints) {}

Rigidbody::~Rigidbody() {
    if (registered_) {
        std::erase(registry(), this);
    }
}

Vector3 Rigidbody::position() const {
    if (hasPendingPosition_) {
        return pendingPosition_;
    }
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (hasPendingRotation_) {
        return pendingRotation_;
    }
    return transform().rotation();
}

void Rigidbody::setPosition(Vector3 worldPosition) {
    // Drops a waiting movePosition, which would otherwise still hide the new transform position
    // from position().
    hasPendingPosition_ = false;
    transform().setPosition(worldPosition);
}

void Rigidbody::setRotation(Quaternion worldRotation) {
    hasPendingRotation_ = false;
    transform().setRotation(worldRotation);
}

void Rigidbody::movePosition(Vector3 worldPosition) {
    pendingPosition_ = worldPosition;
    hasPendingPosition_ = true;
}

void Rigidbody::moveRotation(Quaternion worldRotation) {
    pendingRotation_ = worldRotation;
    hasPendingRotation_ = true;
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force * inverseOf(mass);
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force * inverseOf(mass);
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += torque * inverseOf(mass);
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity += torque * inverseOf(mass);
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::onEnable() {
    if (registered_) {
        return;
    }
    auto& all = registry();
    // Inserting at the upper bound keeps the list sorted by creationOrder, however late a body is
    // enabled.
    all.insert(std::upper_bound(all.begin(), all.end(), this, earlier), this);
    registered_ = true;
}

void Rigidbody::onDisable() {
    if (!registered_) {
        return;
    }
    std::erase(registry(), this);
    registered_ = false;
}

// This is the live list: enabling or disabling a body while looping over it invalidates the
// iterators.
const std::vector<Rigidbody*>& Rigidbody::enabledBodies() {
    return registry();
}

}  // namespace engine
