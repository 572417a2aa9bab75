#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Label.h"

// A pay zone on the ground. While the character stands still inside its trigger, coins flow
// from the total into the zone, coinsPerStep (100) per physics step, until unlockPrice is paid;
// then the zone shows enableObject (with an optional close-up), plays the upgrade sound, hides its
// own children and stores 1 under enableObject's name. The remaining price is not stored: a zone
// left half paid starts at its configured price again.
//
// A zone found paid at start turns its trigger off, so it takes no more payments.
class UnlockButton : public engine::Component {
  public:
    static constexpr int32_t kCoinsPerStep = 100;
    // The character stands still while its stick direction is at most this long.
    static constexpr float kStandStillLength = 0.1f;
    // Reveal waits (each taken twice), game seconds: longer when a close-up plays.
    static constexpr float kCameraWaitSeconds = 1.5f;
    static constexpr float kPlainWaitSeconds = 0.5f;
    static constexpr int kRevealPriority = 10;
    // Kept after the reveal, above the cameras of lower priority.
    static constexpr int kAfterRevealPriority = 5;
    static constexpr std::string_view kCameraTooltip =
        "if no camera assign than waiting time 0.5s else 1.5s";

    // Optional close-up for the reveal (tooltip kCameraTooltip).
    engine::Ref<engine::VirtualCamera> Camera;
    // What the zone reveals when paid; its name is the zone's persistent key.
    engine::Ref<engine::SceneObject> enableObject;
    // What the zone hides when paid.
    engine::Ref<engine::SceneObject> disableObject;

  private:
    friend class UnlockButtonTestAccess;
    // The coin total after the last payment step; nothing reads it.
    int32_t MainValue = 0;

  public:
    // The price still to pay; counts down by coinsPerStep and may end below 0.
    int32_t unlockPrice = 1000;
    // Coins taken per physics step (kCoinsPerStep unless the scene sets it): a zone priced
    // after a later level's income would take minutes at 100 a step.
    int32_t coinsPerStep = kCoinsPerStep;
    // Optional: shows the price still to pay.
    engine::Ref<engine::Label> unlockText;

  private:
    // Whether the zone was found paid when it started.
    bool isDone = false;

  public:
    void onStart() override;
    // The engine reports the first physics step of a contact as an enter and the later ones
    // as stays: both are steps with the character inside, so both pay.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

  private:
    void PayStep(engine::Collider& other);
    engine::Routine deactiveObj(float sec);
    void MakeInvisibleThis();
    void SetTriggerEnabled(bool on);
    static bool StandsStill(const engine::Collider& other);
};
