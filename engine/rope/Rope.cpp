/*
 * Simulates a rope as a chain of particles by Verlet integration: speed is not stored but is the
 * difference between positions_ and previous_, so moving either one changes it. step moves the
 * particles in substeps, pins the attached ones to their targets, restores segment lengths and
 * handles the ground; colliders and the pull on attached bodies follow once per step. An inverse
 * mass of 0 marks a pinned particle, which the length solver and the collisions leave in place.
 * Enabled ropes are listed in a shared registry in creation order.
 */
#include "engine/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/RopeAttachment.h"

namespace engine {

namespace {
std::vector<Rope*>& registry() {
    static std::vector<Rope*> ropes;
    return ropes;
}

bool earlier(const Rope* a, const Rope* b) {
    return a->creationOrder() < b->creationOrder();
}

const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
}  // namespace

// Copies the settings alone; particles, gathered attachments and registration are not taken from
// the source. A new setting has to be added to this list, or copies will silently lose it.
Rope::Rope(const Rope& other)
    : Component(other),
      particleCount(other.particleCount),
      segmentLength(other.segmentLength),
      solverIterations(other.solverIterations),
      substeps(other.substeps),
      damping(other.damping),
      particleRadius(other.particleRadius),
      friction(other.friction),
      collideWithGround(other.collideWithGround),
      collideWithColliders(other.collideWithColliders),
      collisionMask(other.collisionMask) {}

Rope::~Rope() {
    // The registry holds raw pointers, so a rope destroyed while enabled must take itself out.
    if (registered_) {
        std::erase(registry(), this);
    }
}

float Rope::restLength() const {
    return segmentLength * static_cast<float>(std::max(particleCount, 2) - 1);
}

// Changes the spacing, not the particle count: length 2 with 11 particles makes 10 segments of
// 0.2. Existing particles are drawn to the new spacing by the solver in later steps.
void Rope::setRestLength(float length) {
    segmentLength = length / static_cast<float>(std::max(particleCount, 2) - 1);
}

float Rope::currentLength() const {
    float total = 0.0f;
    for (size_t i = 1; i < positions_.size(); ++i) {
        total += std::sqrt((positions_[i] - positions_[i - 1]).sqrMagnitude());
    }
    return total;
}

void Rope::onEnable() {
    if (registered_) {
        return;
    }
    auto& all = registry();
    // The binary search needs the list sorted, and std::erase in onDisable keeps the remaining
    // order.
    all.insert(std::upper_bound(all.begin(), all.end(), this, earlier), this);
    registered_ = true;
}

void Rope::onDisable() {
    if (!registered_) {
        return;
    }
    std::erase(registry(), this);
    registered_ = false;
}

// This is the live list: enabling or disabling a rope while iterating over it invalidates the
// iterators.
const std::vector<Rope*>& Rope::enabledRopes() {
    return registry();
}

void Rope::gatherAttachments() {
    attachments_.clear();
    sceneObject().components(attachments_);
}

// k counts inwards from the attached end: with 10 particles, k = 2 is index 2 from the first end
// and 7 from the last. k must be below the particle count, or the subtraction wraps.
size_t Rope::groupIndex(const RopeAttachment& attachment, size_t k) const {
    return attachment.end == RopeAttachment::End::First ? k : positions_.size() - 1 - k;
}

Vector3 Rope::endPoint(bool first, bool& found) const {
    const RopeAttachment::End wanted =
        first ? RopeAttachment::End::First : RopeAttachment::End::Last;
    for (const RopeAttachment* a : attachments_) {
        if (a->end == wanted && a->isActiveAndEnabled() && a->target) {
            found = true;
            return a->target->position();
        }
    }
    found = false;
    return transform().position();
}

// With both ends attached, the particles are spread evenly between the targets whatever the rest
// length, and the solver corrects the spacing later. Otherwise they form a straight line of the
// rest length through the one known end, or down from the rope's own position.
void Rope::layOut() {
    const size_t n = static_cast<size_t>(std::max(particleCount, 2));
    positions_.resize(n);
    previous_.resize(n);
    inverseMass_.resize(n);
    bool hasFirst = false;
    bool hasLast = false;
    Vector3 start = endPoint(true, hasFirst);
    Vector3 finish = endPoint(false, hasLast);
    const Vector3 hang = Vector3::down() * restLength();
    if (!hasFirst && hasLast) {
        start = finish - hang;
    } else if (!hasLast) {
        finish = start + hang;
    }
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        positions_[i] = Vector3::lerpUnclamped(start, finish, t);
        // Equal positions mean the rope starts at rest.
        previous_[i] = positions_[i];
    }
    for (RopeAttachment* a : attachments_) {
        // Offsets taken from the old particles no longer fit, so this makes pin capture them
        // again.
        a->capturedTarget_ = {};
    }
    laidOut_ = true;
}

// Stores the group's places in the target's local space, so pinned particles follow its later
// movement and rotation. The group size is clamped to 1 up to the particle count, which keeps
// groupIndex in range.
void Rope::capture(RopeAttachment& attachment) {
    Transform& target = *attachment.target;
    const size_t group = std::clamp<size_t>(
        static_cast<size_t>(std::max(attachment.particleCount, 1)), 1, positions_.size());
    attachment.localOffsets_.resize(group);
    for (size_t k = 0; k < group; ++k) {
        // The end particle sits on the target itself; the rest keep their place beside it.
        const Vector3 world = k == 0 ? target.position() : positions_[groupIndex(attachment, k)];
        attachment.localOffsets_[k] = target.inverseTransformPoint(world);
    }
    attachment.capturedTarget_ = target.handleId();
}

void Rope::pin() {
    // Starting from all free each time releases the particles of an attachment that was disabled
    // or lost its target.
    std::fill(inverseMass_.begin(), inverseMass_.end(), 1.0f);
    for (RopeAttachment* a : attachments_) {
        if (!a->isActiveAndEnabled() || !a->target) {
            continue;
        }
        if (!(a->capturedTarget_ == a->target->handleId())) {
            capture(*a);
        }
        const Transform& target = *a->target;
        for (size_t k = 0; k < a->localOffsets_.size(); ++k) {
            const size_t i = groupIndex(*a, k);
            positions_[i] = target.transformPoint(a->localOffsets_[k]);
            inverseMass_[i] = 0.0f;
        }
    }
}

// Moves both particles along the segment in proportion to their inverse masses. At rest length 1
// and actual length 1.5, two free particles move 0.25 each; if one is pinned, the other moves the
// full 0.5.
void Rope::solveSegment(size_t i) {
    const float w1 = inverseMass_[i];
    const float w2 = inverseMass_[i + 1];
    const float w = w1 + w2;
    // Both ends are pinned, and dividing by w would fail.
    if (w <= 0.0f) {
        return;
    }
    const Vector3 d = positions_[i + 1] - positions_[i];
    const float length = std::sqrt(d.sqrMagnitude());
    if (length < 1e-9f) {
        return;
    }
    const Vector3 correction = d * ((length - segmentLength) / (length * w));
    positions_[i] += correction * w1;
    positions_[i + 1] -= correction * w2;
}

void Rope::solveDistances() {
    // Even segments first, then odd ones: within each half no two segments share a particle,
    // so their corrections do not wait on each other, and the pass converges like a plain
    // sweep.
    const size_t segments = positions_.size() - 1;
    for (size_t i = 0; i < segments; i += 2) {
        solveSegment(i);
    }
    for (size_t i = 1; i < segments; i += 2) {
        solveSegment(i);
    }
}

void Rope::pushOut(size_t i, Vector3 normal, float depth) {
    positions_[i] += normal * depth;
    // Touching takes away the speed into the surface and some of the sliding.
    const Vector3 v = positions_[i] - previous_[i];
    const Vector3 along = normal * Vector3::dot(v, normal);
    // Rewriting previous_ is what changes the speed. With friction 0.25 and an upward normal, v =
    // (4, -3, 0) becomes (3, 0, 0). The normal must have unit length for this split to hold.
    previous_[i] = positions_[i] - (v - along) * (1.0f - friction);
}

void Rope::collideGround(float height) {
    const float floor = height + particleRadius;
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (inverseMass_[i] > 0.0f && positions_[i].y < floor) {
            pushOut(i, Vector3::up(), floor - positions_[i].y);
        }
    }
}

// Narrows down in three stages: one query for the whole rope, a box test per particle, then the
// exact distance. bounds_ must be up to date on entry, so step refreshes it just before.
void Rope::collideColliders(const PhysicsWorld& world, std::vector<Collider*>& scratch) {
    Bounds reach = bounds_;
    reach.extents += Vector3::one() * particleRadius;
    if (world.overlapBounds(reach, collisionMask, scratch, false) == 0) {
        return;
    }
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (inverseMass_[i] <= 0.0f) {
            continue;
        }
        for (const Collider* c : scratch) {
            const Bounds& b = c->bounds();
            const Vector3 gap = positions_[i] - b.center;
            if (std::fabs(gap.x) > b.extents.x + particleRadius ||
                std::fabs(gap.y) > b.extents.y + particleRadius ||
                std::fabs(gap.z) > b.extents.z + particleRadius) {
                continue;
            }
            Vector3 normal;
            const float distance = c->signedDistance(positions_[i], normal);
            if (distance < particleRadius) {
                pushOut(i, normal, particleRadius - distance);
            }
        }
    }
}

void Rope::pullBodies() {
    const float stretch = currentLength() - restLength();
    if (stretch <= 0.0f) {
        return;
    }
    for (RopeAttachment* a : attachments_) {
        if (a->kind != RopeAttachment::Kind::Dynamic || !a->isActiveAndEnabled() || !a->target ||
            a->localOffsets_.empty()) {
            continue;
        }
        Rigidbody* body = a->target->sceneObject().componentInParent<Rigidbody>();
        if (body == nullptr || body->isKinematic) {
            continue;
        }
        const size_t end = groupIndex(*a, 0);
        // The first particle beyond the pinned group gives the rope's direction; those inside it
        // move with the target. With three pinned at the first end, that is index 3.
        const size_t inner =
            groupIndex(*a, std::min(a->localOffsets_.size(), positions_.size() - 1));
        const Vector3 towardRope = (positions_[inner] - positions_[end]).normalized();
        const float away = -Vector3::dot(body->velocity, towardRope);
        // A body at rest or moving towards the rope is left alone. One leaving at 2 with stiffness
        // 0.5 loses 1 of that speed.
        if (away > 0.0f) {
            body->addForce(towardRope * (away * clamp01(a->stiffness)), ForceMode::VelocityChange);
        }
    }
}

void Rope::updateBounds() {
    Vector3 lo = positions_[0];
    Vector3 hi = positions_[0];
    for (const Vector3& p : positions_) {
        lo = Vector3::min(lo, p);
        hi = Vector3::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo - Vector3::one() * particleRadius,
                                 hi + Vector3::one() * particleRadius);
}

void Rope::step(float dt, const PhysicsWorld* world, std::vector<Collider*>& scratch) {
    gatherAttachments();
    if (!laidOut_ || positions_.size() != static_cast<size_t>(std::max(particleCount, 2))) {
        layOut();
    }
    const Vector3 gravity = world != nullptr ? world->gravity : kDefaultGravity;
    const bool ground = collideWithGround && (world == nullptr || world->groundEnabled);
    const float groundHeight = world != nullptr ? world->groundHeight : 0.0f;
    // Substeps stiffen the chain far more than extra passes: the sag each one must undo
    // shrinks with the square of its time.
    const int substepCount = std::max(substeps, 1);
    const float h = dt / static_cast<float>(substepCount);
    const Vector3 fall = gravity * (h * h);
    // Damping is shared out over the substeps: 0.2 over four keeps 0.95 each time, about 0.81 for
    // the step.
    const float keep = 1.0f - clamp01(damping) / static_cast<float>(substepCount);
    for (int sub = 0; sub < substepCount; ++sub) {
        for (size_t i = 0; i < positions_.size(); ++i) {
            const Vector3 v = (positions_[i] - previous_[i]) * keep;
            previous_[i] = positions_[i];
            positions_[i] += v + fall;
        }
        // Has to come before the solver, which reads the inverse masses set here, and after the
        // integration, which also moves pinned particles.
        pin();
        for (int iteration = 0; iteration < solverIterations; ++iteration) {
            solveDistances();
        }
        if (ground) {
            collideGround(groundHeight);
        }
    }
    updateBounds();
    if (collideWithColliders && world != nullptr) {
        collideColliders(*world, scratch);
    }
    pullBodies();
    // Collider contacts may have moved particles since the last refresh.
    updateBounds();
    ++version_;
}

}  // namespace engine
