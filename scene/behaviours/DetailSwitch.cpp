/*
 * Swaps a prop's mesh between two levels of detail by its distance from the main camera. The mesh
 * on the filter is itself the record of which model is showing, so no separate flag has to be kept
 * in step. The static add fills in both meshes before it calls onEnable, because the distance
 * check gives up while either is missing.
 */
#include "scene/behaviours/DetailSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace scene {

namespace {
// The near model returns this much closer than the far one takes over.
constexpr float kReturnShare = 0.9f;
}  // namespace

void DetailSwitch::onEnable() {
    onLateFrame();
}

void DetailSwitch::onLateFrame() {
    const engine::Camera* camera = engine::Camera::main();
    auto* filter = sceneObject().component<engine::MeshFilter>();
    const auto* renderer = sceneObject().component<engine::MeshRenderer>();
    if (camera == nullptr || filter == nullptr || renderer == nullptr || nearMesh == nullptr ||
        farMesh == nullptr) {
        return;
    }
    // From the middle of the model, not its origin: a hedge starts at one end.
    const engine::Vector3 d = camera->transform().position() - renderer->bounds().center;
    const float distance2 = engine::Vector3::dot(d, d);
    const bool isFar = filter->mesh == farMesh;
    // With farFrom at 36 the far model takes over beyond 36 units and gives way at 32.4; the
    // comparison below is between squares (1296 and about 1050), which spares a square root.
    const float threshold = isFar ? farFrom * kReturnShare : farFrom;
    const bool wantFar = distance2 > threshold * threshold;
    if (wantFar != isFar) {
        filter->mesh = wantFar ? farMesh : nearMesh;
    }
}

DetailSwitch& DetailSwitch::add(engine::SceneObject& prop,
                                std::shared_ptr<const engine::Mesh> nearMesh,
                                std::shared_ptr<const engine::Mesh> farMesh) {
    auto& detail = prop.addComponent<DetailSwitch>();
    detail.nearMesh = std::move(nearMesh);
    detail.farMesh = std::move(farMesh);
    if (auto* filter = prop.component<engine::MeshFilter>()) {
        filter->mesh = detail.farMesh;
    }
    detail.onEnable();
    return detail;
}

}  // namespace scene
