#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RopeAttachment;

// A simulated rope: a chain of particles in world space, stepped by the RopeSolver once per
// physics step with position-based dynamics: Verlet motion under gravity with damping, then
// several passes over the distance constraints between neighbours (the rest segment length),
// with the particles held off the ground and out of solid colliders. RopeAttachments on the
// same object hold its ends.
//
// The particles are laid out the first time the rope steps: along the straight line from the
// first end's target to the last end's, or hanging down from the one attached end (or from
// the rope's own position).
class Rope : public Component {
  public:
    int particleCount = 20;        // at least 2; read when the rope is laid out
    float segmentLength = 0.25f;   // world units between neighbours at rest
    int solverIterations = 8;      // constraint passes per substep
    int substeps = 2;              // per physics step
    float damping = 0.02f;         // fraction of a particle's speed lost per step
    float particleRadius = 0.05f;  // world units, for ground and collider contact
    float friction = 0.3f;         // fraction of sliding speed lost while touching
    bool collideWithGround = true;
    bool collideWithColliders = true;
    uint32_t collisionMask = 0xffffffffu;

    Rope() = default;
    Rope(const Rope& other);
    ~Rope() override;

    float restLength() const;
    // Sets segmentLength so that the rope's rest length is `length`.
    void setRestLength(float length);
    // The chain's length in world units: the sum of its segments. Grows past restLength()
    // while the rope is pulled tight.
    float currentLength() const;

    // World positions; empty until the rope is laid out.
    const std::vector<Vector3>& positions() const { return positions_; }
    bool laidOut() const { return laidOut_; }
    // Lays the particles out again at the next step (after moving both anchors far, say).
    void requestLayout() { laidOut_ = false; }
    // Counts the steps taken, so that views of the rope rebuild only after a change.
    uint32_t version() const { return version_; }
    // World bounds of the particles (grown by their radius) after the last step.
    const Bounds& bounds() const { return bounds_; }

    // One step of dt seconds. `world` (may be nullptr) gives gravity, the ground and the
    // colliders; `scratch` is the caller's reusable list for collider queries.
    void step(float dt, const PhysicsWorld* world, std::vector<Collider*>& scratch);

    void onEnable() override;
    void onDisable() override;

    // Every active and enabled rope, in creation order.
    static const std::vector<Rope*>& enabledRopes();

  private:
    void gatherAttachments();
    void layOut();
    Vector3 endPoint(bool first, bool& found) const;
    void capture(RopeAttachment& attachment);
    void pin();
    void solveSegment(size_t i);
    void solveDistances();
    void collideGround(float height);
    void collideColliders(const PhysicsWorld& world, std::vector<Collider*>& scratch);
    void pushOut(size_t i, Vector3 normal, float depth);
    void pullBodies();
    void updateBounds();
    size_t groupIndex(const RopeAttachment& attachment, size_t k) const;

    std::vector<Vector3> positions_;
    std::vector<Vector3> previous_;
    std::vector<float> inverseMass_;
    std::vector<RopeAttachment*> attachments_;
    Bounds bounds_;
    uint32_t version_ = 0;
    bool laidOut_ = false;
    bool registered_ = false;
};

}  // namespace engine
