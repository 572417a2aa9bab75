#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/rope/Rope.h"

// What the character carries: at most one cable end at a time. Lives on the character's
// object, beside the collider tagged "Player", so that every cable source and sink finds it
// on the object that enters its trigger. Plain data: the sources and sinks write it.
class WireHandle : public engine::Component {
  public:
    // The carried cable end; none while the hand is empty.
    engine::Ref<engine::Transform> ropEnd;
    // Where carried ends glide to.
    engine::Ref<engine::Transform> playerHand;
    // Set by a battery hand-out, cleared by a transformer hand-out and by nothing else, so a
    // spare cable picked up after a battery cable still counts as a battery cable.
    bool fromBattery = false;
    // The carried cable is a transformer cable and counts against the length allowance.
    bool calcLength = false;
    // The carried transformer cable's rope (for its length); set and cleared with calcLength.
    engine::Ref<engine::Rope> rope;

    void onCopied(const engine::CopyMap& map) override;
};
