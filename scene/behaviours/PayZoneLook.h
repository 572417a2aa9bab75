#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"

class UnlockButton;

namespace scene {

// The look of a pay zone around its rules: a disc that fills the pad as the price is paid,
// an icon of the reward that turns slowly over the pad, and the reveal shown by the zone's
// close-up camera. It also keeps a zone from paying by accident: the zone's trigger stays off
// until the character has stood still on the pad for holdSeconds, while a ring round the pad
// fills; stepping off (or walking on) empties the ring and turns the trigger off again. Its
// price follows the income (priceCharges deliveries' worth, never below the placed price)
// and is paid in about drainSteps physics steps. The zone lifts its camera to priority 10 for the
// reveal, which would stay under the night's character camera (12): while the zone's reveal runs
// (its camera at 10), this lifts it above, and leaves it where the zone puts it afterwards (5).
class PayZoneLook : public engine::Component {
  public:
    static constexpr int kRevealPriority = 10;
    static constexpr int kShownPriority = 13;

    engine::Ref<UnlockButton> zone;
    engine::Ref<engine::Transform> fill;
    // The ring that fills while the character stands still on the pad.
    engine::Ref<engine::Transform> hold;
    float holdSeconds = 0.6f;
    float padRadius = 1.6f;
    int32_t priceCharges = 40;
    int32_t drainSteps = 100;
    engine::Ref<engine::Transform> icon;
    engine::Ref<engine::VirtualCamera> camera;
    // The full price, as placed in the scene.
    int price = 0;

    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    // 0 until the character stands still on the pad, 1 once the zone takes payment.
    float holdShare() const {
        return holdSeconds > 0.0f ? std::min(held_ / holdSeconds, 1.0f) : 1.0f;
    }

    // 0 while nothing is paid, 1 once the price is paid.
    float paidShare() const;

  private:
    bool paid() const;
    void priceByIncome();
    void setLive(bool live);

    float spin_ = 0.0f;
    float held_ = 0.0f;
    int live_ = -1;
    bool priced_ = false;
    engine::Ref<engine::SceneObject> character_;
};

}  // namespace scene
