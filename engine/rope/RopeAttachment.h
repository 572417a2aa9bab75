#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rope;

// Holds one end of the Rope on the same object to a transform: the first or last
// `particleCount` particles follow the target, keeping the layout they had relative to it
// when they were attached.
//  - Static: the particles are pinned; the rope never acts on the target.
//  - Dynamic: the particles follow a moving target, and while the rope is stretched past its
//    rest length it pulls back the target's Rigidbody (on the target's object or above it):
//    each step `stiffness` (0..1) of the body's speed away from the rope is taken away.
class RopeAttachment : public Component {
  public:
    enum class Kind { Static, Dynamic };
    enum class End { First, Last };

    Ref<Transform> target;
    Kind kind = Kind::Static;
    End end = End::First;
    int particleCount = 1;
    float stiffness = 0.5f;

    void onCopied(const CopyMap& map) override { map.remap(target); }

  private:
    friend class Rope;
    // The group's particle positions in the target's local space, captured when the rope
    // first meets this target; again when the target changes.
    std::vector<Vector3> localOffsets_;
    HandleId capturedTarget_;
};

}  // namespace engine
