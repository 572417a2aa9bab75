/*
 * Reports a direction for each drag event, measured from a reference point that onBeginDrag sets
 * and onDrag then pulls towards the pointer. The listeners of mainDrag run last in onDrag, after
 * both the direction and the reference point are updated.
 */
#include "game/common/DragController.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "game/flow/UiManager.h"

namespace {
// Below this length (pixels) a drag step has no direction.
constexpr float kMinDragLength = 0.00001f;
// How fast (per second) the reference point catches up with the pointer.
constexpr float kTrailRate = 4.0f;
}  // namespace

void DragController::onBeginDrag(const engine::PointerEvent& event) {
    const engine::Vector2 p = event.position;
    // Without this, the first step would be measured from where the previous drag left the
    // reference point.
    lastPosition = p;
    dragStart.invoke(engine::Vector3{p.x, p.y, 0.0f});
}

void DragController::onEndDrag(const engine::PointerEvent& event) {
    const engine::Vector2 p = event.position;
    dragEnd.invoke(engine::Vector3{p.x, p.y, 0.0f});
}

void DragController::onDrag(const engine::PointerEvent& event) {
    const engine::Vector2 p = event.position;
    const engine::Vector2 d = p - lastPosition;
    const engine::Vector3 raw{d.x, d.y, 0.0f};
    const float length = raw.magnitude();
    const engine::Vector3 n = length > kMinDragLength ? raw / length : engine::Vector3::zero();
    // The axis is picked after normalising, so a step of (3, 4) gives n = (0.6, 0.8) and
    // OnlyHorizontal reports 0.6, not 1. UniDirectional puts the screen's y into z.
    switch (typeControls) {
        case TypeOfControls::UniDirectional:
            directionMain = engine::Vector3{n.x, 0.0f, n.y};
            break;
        case TypeOfControls::OnlyVertical:
            directionMain = engine::Vector3{0.0f, n.y, 0.0f};
            break;
        case TypeOfControls::OnlyHorizontal:
            directionMain = engine::Vector3{n.x, 0.0f, 0.0f};
            break;
        default:
            // A value outside the members keeps the plain normalised direction.
            directionMain = n;
            break;
    }
    // At 0.02 s per frame t is 0.08, so a gap of 100 pixels closes by 8; from 0.25 s on, the clamp
    // prevents overshooting the pointer.
    const float t = engine::clamp(engine::Time::delta() * kTrailRate, 0.0f, 1.0f);
    lastPosition = lastPosition + (p - lastPosition) * t;
    mainDrag.invoke(directionMain);
}

void DragController::SetMovingStatus(bool status) {
    if (UiManager::IsPlaying() && !status) {
        directionMain = engine::Vector3::zero();
    }
}
