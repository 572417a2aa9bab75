#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// Moves the bodies and reports contacts, once per fixed step (add it to the engine with
// Engine::addSystem). Each step, in this order:
//  1. bodies: pending moves, then dynamic bodies integrate gravity, forces and drag;
//  2. every enabled collider's world shape is read from its transform;
//  3. dynamic bodies are pushed out of solid colliders (static ones, kinematic bodies, other
//     dynamic bodies) and out of the ground plane, losing the velocity into the obstacle;
//  4. the overlapping pairs are found and contact calls go to the components of both sides:
//     the collider's object and, when the body sits on another object (a collider on a
//     child), the body's object too.
//
// Contact rules:
//  - Trigger calls (onTriggerEnter/Stay/Exit with the other collider) for a pair where at
//    least one collider is a trigger and at least one side has a body (dynamic or kinematic);
//    two static colliders never report each other.
//  - Collision calls (onCollisionEnter/Stay) for two solid colliders of which at least one
//    belongs to a dynamic body; they count as touching within contactOffset.
//  - Enter comes on the first step of contact, stay on every following step, exit (triggers
//    only; there is no collision exit call) on the first step apart. A collider that is
//    disabled or deactivated counts as apart from the next step on: both sides get the exit
//    then. A destroyed collider is gone by the next step, so its partners get no exit for it.
//  - The ground plane is not a collider: it stops bodies but makes no contact calls.
//  - Calls go to components that are active and enabled, pair by pair in creation order of
//    the colliders; within a pair the older collider's side is called first.
//
// Queries (overlapSphere, overlapBounds, raycast) see the colliders as of the last step (or
// of when they were enabled).
//
// Everything runs in creation order, so the same steps give the same results; pairs and
// queries go through a uniform grid (BroadPhaseGrid) whose hashing never shows in a result,
// and two static colliders are never looked at together. The work lists are reserved and
// reused, so a warm step allocates nothing.
class PhysicsWorld : public FrameSystem {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool groundEnabled = true;
    float groundHeight = 0.0f;
    // Solid colliders closer than this count as touching (for collision stays of a body
    // resting on another).
    float contactOffset = 0.01f;
    int solverIterations = 4;
    // Side of a broad-phase cell in metres (see BroadPhaseGrid): about the larger movers.
    float broadPhaseCellSize = 4.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently made world that still exists, or nullptr.
    static PhysicsWorld* current();

    // Reserves work space for this many colliders (more are fine; they grow the lists once).
    void reserve(size_t colliders);

    // Whether colliders on these layers (0..31) meet at all, for contacts and pushes alike.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    void physicsStep(float fixedDelta) override;
    void sceneLoaded() override;

    // Colliders on the layers of `layerMask` that overlap the sphere, in creation order.
    // `out` is cleared first; returns the number found.
    size_t overlapSphere(Vector3 center, float radius, uint32_t layerMask,
                         std::vector<Collider*>& out, bool includeTriggers = true) const;
    // Colliders whose world bounds meet `bounds` (a cheap first pass for callers that test
    // shapes themselves).
    size_t overlapBounds(const Bounds& bounds, uint32_t layerMask, std::vector<Collider*>& out,
                         bool includeTriggers = true) const;
    // The nearest hit along the ray within maxDistance: colliders on the mask's layers (not
    // triggers unless asked) and the ground plane. A collider the ray starts in is not hit.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, bool includeTriggers = false) const;

  private:
    struct BodyState {
        Rigidbody* body = nullptr;
        Vector3 position;
        Vector3 velocity;
        float inverseMass = 0.0f;
        uint32_t constraints = 0;
        bool dynamic = false;
        bool moved = false;
    };
    struct Entry {
        Collider* collider = nullptr;
        int body = -1;  // index into bodies_, -1 for static
        uint64_t key = 0;
    };
    struct Pair {
        int a = 0;  // entries; a is the older collider
        int b = 0;
        bool trigger = false;
        Vector3 impulseA;
        Vector3 relativeVelocity;
        bool velocityTaken = false;
    };
    struct ContactRecord {
        uint64_t keyA = 0;
        uint64_t keyB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        bool trigger = false;
        ContactPoint contact;  // normal from b toward a
        Vector3 relativeVelocity;
        Vector3 impulseA;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind = EventKind::Enter;
        size_t record = 0;
        bool fromPrevious = false;
    };

    void gatherBodies(float dt);
    void gatherColliders();
    int bodyOf(const Collider& collider) const;
    void indexBodyEntries();
    const BroadPhaseGrid& queryGrid() const;
    void findPairs();
    bool wantsPair(const Entry& a, const Entry& b) const;
    void resolve();
    void resolvePair(Pair& pair);
    void resolveGround();
    void pushBody(int body, Vector3 offset);
    void writeBodies();
    void classify();
    void diffContacts();
    void dispatch();
    void deliver(const ContactRecord& record, EventKind kind, bool sideA);

    std::array<uint32_t, 32> layerMatrix_{};
    std::vector<BodyState> bodies_;
    std::vector<Entry> entries_;
    std::vector<std::pair<const SceneObject*, int>> bodyObjects_;  // sorted: object, body
    std::vector<int> bodyEntryStart_;  // per body, into bodyEntries_ (one past the last: end)
    std::vector<int> bodyEntries_;     // the entries of each body, ascending
    std::vector<int> bodyEntryNext_;   // scratch of indexBodyEntries
    // Pairs of this step. It answers queries too while no collider changed since it was built
    // (Collider::changes() counts enables, disables and shape updates, pushes included);
    // otherwise the first query after a change builds queryGrid_ from the cached shapes.
    BroadPhaseGrid grid_;
    uint64_t gridChanges_ = ~uint64_t{0};
    mutable BroadPhaseGrid queryGrid_;
    mutable uint64_t queryGridChanges_ = ~uint64_t{0};
    mutable std::vector<uint32_t> queryHits_;
    std::vector<Pair> pairs_;
    std::vector<ContactRecord> previous_;
    std::vector<ContactRecord> current_;
    std::vector<Event> events_;
    PhysicsWorld* outer_ = nullptr;  // the world that was current before this one
};

}  // namespace engine
