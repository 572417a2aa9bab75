/*
 * Moves a particle effect along a rope's smoothed path, looping from its end to its start. onFrame
 * advances the shared path position and onLateFrame places the effect there.
 */
#include "game/grid/RopLighting.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

void RopLighting::onEnable() {
    smoother = sceneObject().component<engine::RopePath>();
    ropeEx = sceneObject().component<engine::RopeRenderer>();
    rope = sceneObject().component<engine::Rope>();
}

void RopLighting::onFrame() {
    partIndex -= engine::Time::delta() * speed;
    if (partIndex < 0.0f) {
        // Restarts at exactly 1, dropping the small overshoot, so the value handed to pointAt
        // stays within the path.
        partIndex = 1.0f;
    }
}

void RopLighting::onLateFrame() {
    engine::RopePath* path = smoother.get();
    engine::ParticleSystem* effect = partEffect.get();
    if (path == nullptr || effect == nullptr || !start) {
        return;
    }
    // The path point is treated as local to this object, so it is converted before the world-space
    // lift is added.
    engine::Vector3 position = transform().transformPoint(path->pointAt(partIndex));
    if (const engine::RopeRenderer* tube = ropeEx.get()) {
        position += engine::Vector3::up() * (tube->thicknessScale / heightDiv);
    }
    effect->transform().setPosition(position);
}

void RopLighting::onCopied(const engine::CopyMap& map) {
    map.remap(partEffect);
    map.remap(rope);
}
