/*
 * Keeps one waiting cable end ready and gives it to a character that enters with an empty hand.
 * The end is written into the character's WireHandle, sent gliding, and replaced by a new search.
 */
#include "game/grid/PickPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/grid/WireHandle.h"

void PickPoint::onStart() {
    CheckForRopInChild();
}

void PickPoint::CheckForRopInChild() {
    rop = sceneObject().componentInChildren<RopEnd>();
}

void PickPoint::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entering = other.sceneObject();
    if (!entering.compareTag("Player") || !rop) {
        return;
    }
    WireHandle* hand = entering.componentInParent<WireHandle>();
    if (hand == nullptr || hand->ropEnd) {
        return;
    }
    RopEnd& end = *rop;
    hand->ropEnd = &end.transform();
    end.glideTo(entering.transform(), hand->playerHand.get());
    // The search must follow glideTo, as it takes the first active end still found below.
    rop.reset();
    CheckForRopInChild();
}

void PickPoint::onCopied(const engine::CopyMap& map) {
    map.remap(rop);
}
