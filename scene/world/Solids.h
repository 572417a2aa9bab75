#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace scene {

// Solid bodies for placed things, so the character slides along them instead of walking
// through. Each solid is a child object of its own (named after its owner), so the triggers and
// tags of the thing itself (battery pick-up, sockets, the transformer's cable points) stay as they
// are and the character's bump names the child, which stands at the thing's own origin.
class Solids {
  public:
    Solids() = delete;

    // An upright box, `size` and `center` in the parent's local space.
    static engine::BoxCollider& box(engine::Scene& scene, engine::Transform& parent,
                                    engine::Vector3 size, engine::Vector3 center);
    // An upright post (trunk, pole): a capsule standing on the ground at the parent's origin.
    static engine::CapsuleCollider& post(engine::Scene& scene, engine::Transform& parent,
                                         float radius, float height);

    // Appended to the owner's name for the solid's own object ("House0Solid").
    static constexpr std::string_view kSuffix = "Solid";
};

}  // namespace scene
