#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

class UnlockButton;

namespace scene {

// The look of a pay zone around its rules: a disc that fills the pad as the price is paid,
// an icon of the reward that turns slowly over the pad, and the reveal shown by the zone's
// close-up camera. The zone lifts its camera to priority 10 for the reveal, which would stay
// under the night's character camera (12): while the zone's reveal runs (its camera at 10),
// this lifts it above, and leaves it where the zone puts it afterwards (5).
class PayZoneLook : public engine::Component {
  public:
    static constexpr int kRevealPriority = 10;
    static constexpr int kShownPriority = 13;

    engine::Ref<UnlockButton> zone;
    engine::Ref<engine::Transform> fill;
    engine::Ref<engine::Transform> icon;
    engine::Ref<engine::VirtualCamera> camera;
    // The full price, as placed in the scene.
    int price = 0;

    void onLateFrame() override;

    // 0 while nothing is paid, 1 once the price is paid.
    float paidShare() const;

  private:
    float spin_ = 0.0f;
};

}  // namespace scene
