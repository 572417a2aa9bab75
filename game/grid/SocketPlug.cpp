/*
 * Moves a cable from the character's hand into a socket, in steps that a socket calls itself:
 * check the offer, take the end, play the burst. No state is kept here; everything lives in the
 * hand, the cable end and RopManager.
 */
#include "game/grid/SocketPlug.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"
#include "game/grid/RopManager.h"

bool SocketPlug::offersCable(engine::Collider& other, engine::Ref<WireHandle>& hand) {
    engine::SceneObject& entering = other.sceneObject();
    if (!entering.compareTag("Player")) {
        return false;
    }
    // Written even when the answer is false; a collider without the "Player" tag leaves the
    // caller's reference untouched.
    hand = entering.componentInParent<WireHandle>();
    const WireHandle* held = hand.get();
    return held != nullptr && !held->fromBattery && held->ropEnd;
}

void SocketPlug::takeEnd(WireHandle& hand, engine::Transform& socket, engine::Transform* point) {
    if (engine::Transform* carried = hand.ropEnd.get()) {
        if (RopEnd* end = carried->sceneObject().component<RopEnd>()) {
            // The plug point serves as both parent and target, so the end keeps following it after
            // arrival.
            end->glideTo(point != nullptr ? *point : socket, point != nullptr ? point : &socket);
            if (RopLighting* light = end->ropLighting.get()) {
                light->start = true;
            }
        }
    }
    // Emptying the hand lets a Transformer hand out its next cable and makes RopeColor end its
    // warning, since both look at these references.
    hand.calcLength = false;
    hand.rope.reset();
    hand.ropEnd.reset();
}

void SocketPlug::playBurst(engine::Transform& parent, engine::Vector3 position) {
    const RopManager* ropes = RopManager::Instance.get();
    // Without a manager or template the burst is skipped and the hand-off itself is unaffected.
    const engine::ParticleSystem* burst = ropes != nullptr ? ropes->partPlugIn.get() : nullptr;
    if (burst == nullptr) {
        return;
    }
    engine::SceneObject& copy = parent.sceneObject().scene().copy(
        burst->sceneObject(), position, engine::Quaternion::identity(), &parent);
    copy.setActive(true);
    if (engine::ParticleSystem* played = copy.component<engine::ParticleSystem>()) {
        played->play();
    }
}
