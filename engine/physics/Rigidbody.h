#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// How addForce reads its vector.
enum class ForceMode {
    Force,          // mass x units/s^2, applied over the next physics step
    Acceleration,   // units/s^2, mass ignored, applied over the next physics step
    Impulse,        // mass x units/s, applied at once
    VelocityChange  // units/s, mass ignored, applied at once
};

// Axes a body may not move along or turn about (world axes); combine with |.
namespace freeze {
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kPositionX = 1u << 0;
inline constexpr uint32_t kPositionY = 1u << 1;
inline constexpr uint32_t kPositionZ = 1u << 2;
inline constexpr uint32_t kRotationX = 1u << 3;
inline constexpr uint32_t kRotationY = 1u << 4;
inline constexpr uint32_t kRotationZ = 1u << 5;
inline constexpr uint32_t kPosition = kPositionX | kPositionY | kPositionZ;
inline constexpr uint32_t kRotation = kRotationX | kRotationY | kRotationZ;
inline constexpr uint32_t kAll = kPosition | kRotation;
}  // namespace freeze

// Makes its object (and the colliders on it and below it) move under physics. A dynamic body
// is integrated by the physics world each step (gravity, forces, drag) and pushed out of
// solid colliders and the ground; a kinematic body moves only where code puts it and pushes
// dynamic bodies aside. Contacts do not turn bodies: rotation changes only through
// angularVelocity and moveRotation.
class Rigidbody : public Component {
  public:
    Vector3 velocity = Vector3::zero();         // units/s
    Vector3 angularVelocity = Vector3::zero();  // radians/s about the world axes
    float mass = 1.0f;                          // > 0
    float drag = 0.0f;                          // 1/s: velocity lost per second, as a fraction
    float angularDrag = 0.05f;                  // 1/s
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = freeze::kNone;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // The object's world pose (the transform is the body's pose between steps).
    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body at once, like moving its transform.
    void setPosition(Vector3 worldPosition);
    void setRotation(Quaternion worldRotation);
    // Moves the body to `worldPosition` at the next physics step. A kinematic body gets the
    // velocity of that move for its contacts; a dynamic one is still pushed out of obstacles
    // there. The latest call before the step wins.
    void movePosition(Vector3 worldPosition);
    void moveRotation(Quaternion worldRotation);
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Torque in the same modes, about the world axes (a unit inertia is assumed).
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool isDynamic() const { return !isKinematic; }

    void onEnable() override;
    void onDisable() override;

    // Every active and enabled body, in creation order.
    static const std::vector<Rigidbody*>& enabledBodies();

  private:
    friend class PhysicsWorld;
    Vector3 pendingAcceleration_ = Vector3::zero();
    Vector3 pendingAngularAcceleration_ = Vector3::zero();
    Vector3 pendingPosition_ = Vector3::zero();
    Quaternion pendingRotation_ = Quaternion::identity();
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    bool registered_ = false;
};

}  // namespace engine
