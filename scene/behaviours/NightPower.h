#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

class ClickerUpgradeSystem;
class PlayerController;

namespace scene {

// What the day's station gives the night, and what the night takes back from it:
//  - the battery level lengthens every cable (tuning::kCablePerBatteryLevel a level) against
//    what the town asks (tuning::batteryAskedBy), so the far sockets of a later town need the
//    battery upgrades;
//  - the panels (more, and merged higher) speed up the character's walk;
//  - at sunrise the batteries are drawn down (the lit town ran on them), so each day's
//    deliveries pay again even while a level takes several nights.
// The night's HUD names both gifts ("Battery Lv 4: cables +12", "Panels: walk +24%").
class NightPower : public engine::Component {
  public:
    static inline engine::Ref<NightPower> Instance;

    engine::Ref<PlayerController> walker;
    engine::Ref<engine::Label> batteryLine;
    engine::Ref<engine::Label> panelLine;
    // The cards the lines stand on, shown while their line says something.
    engine::Ref<engine::SceneObject> batteryCard;
    engine::Ref<engine::SceneObject> panelCard;

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

    // The battery level the upgrade button bought (past the batteries' top look too).
    static int32_t batteryLevel();
    // That level as the battery button counts it ("Lv 1" before any purchase): every text
    // that names a battery level uses the button's count, or the night contradicts the day.
    static int32_t shownBatteryLevel(int32_t bought);
    // Units the battery level adds to (or, short of the town's ask, takes from) the cables.
    static int32_t cableOffset(int32_t batteryLevel, int32_t townLevel);
    // Percent the panels add to the walking speed.
    static int32_t walkPercent();

    // The battery level the coming nights need: one above the town's ask, or more where the
    // night's cable fell short of a socket (what the dawn card asks to buy).
    int32_t batteryWanted() const { return wanted_; }
    int32_t appliedCableOffset() const { return applied_; }
    int32_t appliedWalkPercent() const { return walk_; }

  private:
    void applyCables(int32_t offset);
    void drainAtDawn();
    void updateLines(int32_t level, int32_t walk);

    std::vector<int> baseTable_;
    int32_t applied_ = 0;
    int32_t walk_ = -1;
    int32_t shownLevel_ = -1;
    int32_t shownWalk_ = -1;
    float baseSpeed_ = -1.0f;
    int wasDay_ = -1;
    int32_t wanted_ = 0;
    float shortTonight_ = 0.0f;
    std::string text_;
};

}  // namespace scene
