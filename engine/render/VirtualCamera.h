#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A camera placement the CameraBrain may take over: the active, enabled one with the highest
// priority drives the main camera. With `follow` set it sits at the target's position plus
// followOffset (world axes); with `lookAt` set it turns to face that target. Without them its
// own transform is the pose. Listed in RenderRegistry while active and enabled.
class VirtualCamera : public Component {
  public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView = 60.0f;
    };

    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    float fieldOfView = 60.0f;  // vertical, degrees

    int priority() const { return priority_; }
    // A change (up or down) counts as the most recent activation, which settles ties between
    // equal priorities. Setting the value it already has changes nothing, so code may set it
    // every frame.
    void setPriority(int priority);
    // Wins ties with every camera of the same priority, as if just activated.
    void prioritize();
    // Rises with every activation, priority change and prioritize(), across all cameras.
    uint64_t activationStamp() const { return stamp_; }

    // Where the camera should be this frame.
    Pose pose() const;

    void onEnable() override;
    void onDisable() override;
    void onCopied(const CopyMap& map) override;

  private:
    int priority_ = 10;
    uint64_t stamp_ = 0;
};

}  // namespace engine
