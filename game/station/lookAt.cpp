/*
 * Turns its object towards the main camera on every frame step, using the transform that onStart
 * looked up, and removes the whole pop-up on request.
 */
#include "game/station/lookAt.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "game/station/MoneyCanvas.h"

void lookAt::onStart() {
    engine::SceneObject* camera = scene().findWithTag("MainCamera");
    // The lookup is not repeated, so without a tagged camera at this point onFrame leaves the
    // rotation alone.
    if (camera == nullptr) {
        return;
    }
    cam = &camera->transform();
}

void lookAt::onFrame() {
    const engine::Transform* camera = cam.get();
    if (camera == nullptr) {
        return;
    }
    transform().lookAt(camera->position(), engine::Vector3::up());
}

void lookAt::DestroyObj() {
    MoneyCanvas* popUp = sceneObject().componentInParent<MoneyCanvas>();
    if (popUp == nullptr) {
        return;
    }
    scene().destroy(popUp->sceneObject());
}
