/*
 * Caches the level camera's transform at start and re-aims the configured object from it on late
 * steps while both exist; the lookup is not retried.
 */
#include "game/common/LookToCamera.h"

#include "engine/math/Quaternion.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"

void LookToCamera::onStart() {
    LevelManager* levels = LevelManager::Instance.get();
    if (levels == nullptr || !levels->ThisLevel || !levels->ThisLevel->cameraMain) {
        return;
    }
    gameCameraTransform = &levels->ThisLevel->cameraMain->transform();
}

void LookToCamera::onLateFrame() {
    engine::Transform* turned = myTransform.get();
    const engine::Transform* camera = gameCameraTransform.get();
    if (turned == nullptr || camera == nullptr) {
        return;
    }
    direction = camera->position() - turned->position();
    // With the object at z 0 and the camera at z -10, direction is -10 in z and the object faces
    // +z.
    turned->setRotation(engine::Quaternion::lookRotation(-direction, engine::Vector3::up()));
}
