/*
 * Each frame moves the body to the position the level bounds give for it, writing nothing when x
 * and z already agree.
 */
#include "scene/behaviours/EdgeKeeper.h"

#include "engine/core/SceneObject.h"
#include "game/common/LevelBounds.h"

namespace scene {

void EdgeKeeper::onFrame() {
    LevelBounds* box = bounds.get();
    engine::Rigidbody* body = character.get();
    if (box == nullptr || body == nullptr || !body->sceneObject().activeInHierarchy()) {
        return;
    }
    const engine::Vector3 at = body->position();
    engine::Vector3 kept = box->GivePosition(at);
    // The body's own height goes back in, so only x and z are corrected.
    kept.y = at.y;
    if (kept.x != at.x || kept.z != at.z) {
        body->setPosition(kept);
    }
}

}  // namespace scene
