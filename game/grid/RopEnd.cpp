/*
 * Eases a cable end toward a target point and stops once it is close. glideTo re-parents the end,
 * sets the target and raises the flag; onFrame then closes part of the gap each frame until
 * arrival or loss of the target.
 */
#include "game/grid/RopEnd.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"
#include "game/grid/RopLighting.h"

void RopEnd::onFrame() {
    if (!move) {
        return;
    }
    engine::Transform* to = target.get();
    if (to == nullptr) {
        // The point it was sent to is gone: stay where it is, on its parent.
        move = false;
        return;
    }
    const engine::Vector3 p = transform().position();
    const engine::Vector3 t = to->position();
    // At speed 10 a 0.02 s frame closes a fifth of the gap; the clamp keeps a long frame from
    // overshooting.
    const float c = engine::clamp01(speed * engine::Time::delta());
    transform().setPosition(p + (t - p) * c);
    if (engine::Vector3::distance(transform().position(), t) < kArriveDistance) {
        move = false;
    }
}

void RopEnd::onCopied(const engine::CopyMap& map) {
    map.remap(target);
    map.remap(ropLighting);
}

void RopEnd::glideTo(engine::Transform& holder, engine::Transform* point) {
    transform().setParent(&holder, true);
    target = point;
    move = true;
}
