/*
 * On each late frame, draws the component's box in the debug overlay from its object's current
 * transform.
 */
#include "game/common/GizDraw.h"

#include "engine/core/Transform.h"
#include "engine/render/DebugOverlay.h"

void GizDraw::DrawOverlay() {
    if (!engine::DebugOverlay::enabled()) {
        return;
    }
    const engine::Transform& t = transform();
    const engine::Vector3 origin = t.transformPoint(center);
    // Rotation is passed separately, so this is the unrotated size: half extents of 1 under scale
    // (2, 1, 1) give (4, 2, 2).
    const engine::Vector3 size = engine::Vector3::scale(halfExtents * 2.0f, t.lossyScale());
    engine::DebugOverlay::solidBox(origin, size, cl, t.rotation());
    engine::DebugOverlay::wireBox(origin, size, cl, t.rotation());
}

void GizDraw::onLateFrame() {
    DrawOverlay();
}
