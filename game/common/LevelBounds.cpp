/*
 * Reads the six border markers afresh for each query, so moving a marker takes effect on the next
 * call. GivePosition, GetRandomPos, GiveWorldPos and provideLocalCoordinates all work from that
 * box. The limiters are a separate set of markers: they feed GetCenterPos and the overlay outline
 * and have no effect on clamping or random positions.
 */
#include "game/common/LevelBounds.h"

#include "engine/core/Random.h"
#include "engine/math/Bounds.h"
#include "engine/math/MathUtil.h"
#include "engine/render/DebugOverlay.h"

namespace {

engine::Vector3 markerPosition(const engine::Ref<engine::Transform>& marker) {
    const engine::Transform* t = marker.get();
    return t != nullptr ? t->position() : engine::Vector3::zero();
}

// (value - low) / (high - low), or 0 when the box is flat on that axis.
float fraction(float value, float low, float high) {
    // The result is not clamped: in a box from 0 to 10, a value of 12 gives 1.2 and -5 gives -0.5.
    const float span = high - low;
    if (span == 0.0f) {
        return 0.0f;
    }
    return (value - low) / span;
}

}  // namespace

LevelBounds::Box LevelBounds::readBorders() const {
    Box box;
    // Each marker supplies a single coordinate: left and right give x, back and forward z, down
    // and up y. Its other two coordinates have no effect.
    box.left = markerPosition(allLimits.leftBorder).x;
    box.right = markerPosition(allLimits.rightBorder).x;
    box.back = markerPosition(allLimits.backBorder).z;
    box.forward = markerPosition(allLimits.forwardBorder).z;
    box.down = markerPosition(allLimits.downBorder).y;
    box.up = markerPosition(allLimits.upBorder).y;
    return box;
}

engine::Vector3 LevelBounds::GetCenterPos() {
    return GetCenterPoint(limiters);
}

engine::Vector3 LevelBounds::GivePosition(engine::Vector3 currentPos) {
    const Box b = readBorders();
    return {engine::clamp(currentPos.x, b.left, b.right), engine::clamp(currentPos.y, b.down, b.up),
            engine::clamp(currentPos.z, b.back, b.forward)};
}

engine::Vector3 LevelBounds::GetRandomPos() {
    const Box b = readBorders();
    const float x = engine::Random::global().range(b.left, b.right);
    const float z = engine::Random::global().range(b.back, b.forward);
    return {x, 0.0f, z};
}

engine::Vector3 LevelBounds::GiveWorldPos(engine::Vector2 drawPosition) {
    const Box b = readBorders();
    // With down 0, up 10, back -5 and forward 15, the drawing position (0.5, 0.25) gives height
    // 2.5 and depth 5. Values outside 0..1 land outside the box.
    return {(b.right + b.left) * 0.5f, drawPosition.y * (b.up - b.down) + b.down,
            drawPosition.x * (b.forward - b.back) + b.back};
}

engine::Vector3 LevelBounds::provideLocalCoordinates(const engine::Transform* thisTransform) {
    if (thisTransform == nullptr) {
        return engine::Vector3::zero();
    }
    const Box b = readBorders();
    const engine::Vector3 p = thisTransform->position();
    // Height is in y and depth in z, whereas GiveWorldPos takes depth in x and height in y; to
    // convert back, pass (z, y) of this result.
    return {0.0f, fraction(p.y, b.down, b.up), fraction(p.z, b.back, b.forward)};
}

engine::Vector3 LevelBounds::GetCenterPoint(
    const std::vector<engine::Ref<engine::Transform>>& targetsMain) {
    engine::Bounds box = engine::Bounds::empty();
    int live = 0;
    // Holds the last live position, so that a single live marker is returned exactly as placed,
    // without going through the box's centre.
    engine::Vector3 only;
    for (const engine::Ref<engine::Transform>& entry : targetsMain) {
        if (const engine::Transform* t = entry.get()) {
            only = t->position();
            box.encapsulate(only);
            ++live;
        }
    }
    if (live == 0) {
        return engine::Vector3::zero();
    }
    // The middle of the box, not the average of the markers: x positions 0, 1 and 10 give 5.
    return live == 1 ? only : box.center;
}

engine::Vector3 LevelBounds::GetGreatestDistance(
    const std::vector<engine::Ref<engine::Transform>>& targetsMain) {
    // Starts from the last live entry; the box is the same from any start, only the float
    // rounding of its centre follows the order.
    engine::Bounds box = engine::Bounds::empty();
    // The test decrements i before the body uses it, so the unsigned index stops at 0 and an empty
    // list never enters the loop.
    for (size_t i = targetsMain.size(); i-- > 0;) {
        if (const engine::Transform* t = targetsMain[i].get()) {
            box.encapsulate(t->position());
            break;
        }
    }
    // Still empty means that no live entry was found.
    if (box.isEmpty()) {
        return engine::Vector3::zero();
    }
    for (const engine::Ref<engine::Transform>& entry : targetsMain) {
        if (const engine::Transform* t = entry.get()) {
            box.encapsulate(t->position());
        }
    }
    // The extent on each axis, not one distance: markers at (0, 0, 0) and (4, 0, 3) give (4, 0,
    // 3).
    return box.size();
}

void LevelBounds::DrawOverlay() {
    if (!engine::DebugOverlay::enabled() || limiters.empty()) {
        return;
    }
    engine::DebugOverlay::wireBox(GetCenterPoint(limiters), GetGreatestDistance(limiters),
                                  colrMain);
}

void LevelBounds::onLateFrame() {
    DrawOverlay();
}
