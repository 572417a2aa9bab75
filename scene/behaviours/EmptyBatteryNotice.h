#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Battery;

namespace scene {

// On a battery: when the character walks in with an empty hand while the battery has no
// charge (so it gives no cable), the night guide says so.
class EmptyBatteryNotice : public engine::Component {
  public:
    static constexpr const char* kMessage = "Battery empty: panels charge it by day";

    engine::Ref<Battery> battery;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace scene
