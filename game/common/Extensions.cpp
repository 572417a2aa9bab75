/*
 * Picks reusable particle systems, fades scenery near a point to a see-through material and finds
 * the nearest active transform. The see-through pass keeps its state in the caller's renderer
 * list: ListAdds records what was switched, and ListRemoves forgets it once the original material
 * is back. The same list must therefore be passed on every call, or renderers switched earlier are
 * not restored.
 */
#include "game/common/Extensions.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

// --- Spatial and effects ---------------------------------------------------------------------

engine::ParticleSystem* Extensions::ReturnInActiveParticle(
    std::span<engine::ParticleSystem* const> particles) {
    for (engine::ParticleSystem* particle : particles) {
        if (particle != nullptr && !particle->isPlaying()) {
            return particle;
        }
    }
    // Reached when no entry is idle; the front entry is returned as it stands, so it can itself be
    // null.
    return particles.empty() ? nullptr : particles.front();
}

void Extensions::SpawnAtFixedDistances(engine::Vector3 mousePosition, bool mouseHoldStatus) {
    if (mouseHoldStatus) {
        _lastPlacedObjectLocation = mousePosition;
    }
}

void Extensions::CheckOverlapWithCamera(std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                                        const std::shared_ptr<engine::Material>& original,
                                        const std::shared_ptr<engine::Material>& transparent,
                                        engine::Vector3 position, uint32_t mask) {
    // Kept across calls: the per-frame call reuses their capacity instead of allocating.
    static std::vector<engine::Collider*> nearby;
    static std::vector<engine::Ref<engine::MeshRenderer>> remembered;
    nearby.clear();
    if (const engine::PhysicsWorld* world = engine::PhysicsWorld::current()) {
        world->overlapSphere(position, kSeeThroughRadius, mask, nearby);
    }
    for (engine::Collider* collider : nearby) {
        auto* renderer = collider->sceneObject().component<engine::MeshRenderer>();
        if (renderer == nullptr) {
            continue;
        }
        renderer->setSharedMaterial(transparent);
        // An object with two colliders in range arrives here twice; ListAdds still leaves one
        // entry for its renderer.
        ListAdds(renderers, renderer);
    }
    // Walk a copy: ListRemoves reshapes `renderers` as it goes.
    remembered.assign(renderers.begin(), renderers.end());
    for (const engine::Ref<engine::MeshRenderer>& entry : remembered) {
        engine::MeshRenderer* renderer = entry.get();
        if (renderer == nullptr) {
            continue;
        }
        // Compares scene objects, not colliders, so a renderer stays see-through while at least
        // one collider of its object is in range.
        const bool stillNear = std::any_of(nearby.begin(), nearby.end(), [&](engine::Collider* c) {
            return &c->sceneObject() == &renderer->sceneObject();
        });
        if (stillNear) {
            continue;
        }
        renderer->setSharedMaterial(original);
        ListRemoves(renderers, renderer);
    }
}

engine::Transform* Extensions::GetClosestActiveDoll(
    const std::vector<engine::Ref<engine::Transform>>& ddList, engine::Vector3 fromThis) {
    engine::Transform* best = nullptr;
    // Starting at infinity lets the first active candidate at a finite distance win without a
    // special case.
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Transform>& entry : ddList) {
        engine::Transform* candidate = entry.get();
        if (candidate == nullptr) {
            continue;
        }
        const float sqr = (candidate->position() - fromThis).sqrMagnitude();
        // The distance test runs first, so the active check is made just for candidates that would
        // win. At distances 3 and 5 the squares 9 and 25 are compared, which gives the same order
        // without a square root.
        if (sqr < bestSqr && candidate->sceneObject().activeInHierarchy()) {
            best = candidate;
            bestSqr = sqr;
        }
    }
    return best;
}
