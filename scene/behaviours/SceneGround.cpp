/*
 * Rebuilds a walk grid from the scene's colliders, blocking the x/z rectangle of each one that
 * counts as an obstacle.
 */
#include "scene/behaviours/SceneGround.h"

#include "engine/core/SceneObject.h"
#include "scene/levels/WalkGrid.h"

namespace scene {

int SceneGround::map(engine::Scene& scene, WalkGrid& grid,
                     std::vector<engine::Collider*>& scratch) {
    grid.clear();
    scratch.clear();
    scene.allComponents(scratch);
    int solids = 0;
    for (const engine::Collider* collider : scratch) {
        if (collider->isTrigger || collider->sceneObject().compareTag("Player")) {
            continue;
        }
        const engine::Bounds& b = collider->bounds();
        // A box whose top is at 0.25 is skipped, while one reaching 0.3 blocks; anything wider
        // than 100 along x is skipped whatever its height.
        if (b.isEmpty() || b.max().y < 0.3f || b.size().x > 100.0f) {
            continue;  // the ground and what lies flat on it
        }
        grid.block(b.min().x, b.min().z, b.max().x, b.max().z, kClearance);
        ++solids;
    }
    return solids;
}

}  // namespace scene
