#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/math/Curve.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/grid/Battery.h"

// A power mover riding the growing pipe of an unlocked solar panel. By day in play it earns
// time toward a delivery; while it touches a battery (tag "Btry") a due delivery adds 1
// percent of charge, pays UnlockManager::MoneyValue coins and shows a money pop-up. The
// interval shortens with the battery level and again from 13:00 to 15:59, and no delivery
// falls due at 12 and 16 o'clock or outside 8 to 19 o'clock.
//
// The frame step decides that a delivery is due (Count = 0); the next physics step in
// contact makes it (Count = 1). The latch keeps a delivery to one physics step however many
// run in a frame.
class blendMovers : public engine::Component {
  public:
    // The pipe's mesh; its first blend shape weight (0 to 100) places the mover.
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    // Blend fraction (weight / 100) to the mover's local z.
    engine::Curve curve;

  private:
    friend class blendMoversTestAccess;
    // 0: a delivery is due; 1: the last one is made.
    int Count = 1;

  public:
    // Seconds of daytime play since the last delivery.
    float time = 0.0f;
    // The battery touched last.
    engine::Ref<Battery> btry;
    // Base delivery interval, seconds; set from the battery level once a battery is known.
    float TimeforPower = 2.0f;

    // Tap tempo above which time runs twice as fast.
    static constexpr float kTappedTempo = 100.0f;
    // Delivery interval by battery level 0 to 4, seconds; other levels keep the last one set.
    static constexpr float kIntervalByLevel[] = {5.0f, 4.5f, 4.0f, 3.5f, 3.0f};

    void onFrame() override;
    void onTriggerStay(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

    // The interval a delivery waits for at `hour` (0 to 23), or a negative value for hours in
    // which none falls due.
    static float Threshold(int hour, float timeforPower);

  private:
    void deliver(Battery& battery);
};
