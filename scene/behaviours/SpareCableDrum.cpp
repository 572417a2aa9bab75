/*
 * At start, strings a cable from the drum's Anchor child to the cable ends found beneath the drum,
 * using the shared rope manager.
 */
#include "scene/behaviours/SpareCableDrum.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopManager.h"

namespace scene {

void SpareCableDrum::onStart() {
    RopManager* ropes = RopManager::Instance.get();
    engine::Transform* anchor = transform().find("Anchor");
    if (ropes == nullptr || anchor == nullptr) {
        return;
    }
    std::vector<RopEnd*> ends;
    sceneObject().componentsInChildren(ends);
    for (RopEnd* end : ends) {
        // An end that gets no cable is passed over, and the others are still tried.
        if (engine::SceneObject* cable = ropes->makeCable(*anchor, *end)) {
            cable->setActive(true);
        }
    }
}

}  // namespace scene
