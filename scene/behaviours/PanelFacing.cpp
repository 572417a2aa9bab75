#include "scene/behaviours/PanelFacing.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace scene {

void PanelFacing::onLateFrame() {
    const engine::SceneObject* tilting = pivot.get();
    if (tilting == nullptr) {
        return;
    }
    // The pivot turns about its x axis only: its angle from the quaternion, in degrees.
    const engine::Quaternion q = tilting->transform().localRotation();
    const float tilt = 2.0f * std::atan2(q.x, q.w) * 57.29578f;
    transform().setLocalRotation(engine::Quaternion::euler(-share * tilt + lean, 0.0f, 0.0f));
}

}  // namespace scene
