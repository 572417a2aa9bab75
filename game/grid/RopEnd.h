#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

class RopLighting;

// The movable end of a cable; the rope's dynamic attachment holds the rope's free end to it.
// Whoever takes the end re-parents it and lets it glide onto its own point; once there it
// simply rides with its new parent.
class RopEnd : public engine::Component {
  public:
    // Gliding toward `target`.
    bool move = false;
    engine::Ref<engine::Transform> target;
    // Fraction of the remaining distance per second (clamped to one step's whole distance).
    float speed = 10.0f;
    // The running light of this end's cable copy; set when the cable is made.
    engine::Ref<RopLighting> ropLighting;

    void onFrame() override;
    void onCopied(const engine::CopyMap& map) override;

    // The shared hand-off move: becomes a child of `holder` (keeping its world pose) and
    // glides to `point`.
    void glideTo(engine::Transform& holder, engine::Transform* point);

    // Below this distance (world units) the glide counts as arrived.
    static constexpr float kArriveDistance = 0.1f;
};
