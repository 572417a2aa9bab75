#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/SkinnedMeshRenderer.h"

// The slot's power mover lives with the grid; a slot only keeps the reference for others.
class blendMovers;

// One solar panel slot of the station. Locked it shows LockObj and sits in no level list;
// unlocked it shows UnlockObj and the panel model of its level, grows its pipe frame by frame
// and switches its light points on about one per second. UnlockManager names the slot (Ids)
// and moves it between the level lists; what survives a restart is the unlock flag and the
// level, under Ids + "isUnlock" and Ids + "LevelCount".
class Unlocker : public engine::Component {
  public:
    // The pipe is fully extended when its origin lies this many units before the line
    // z = kPipeEndZ (blend-shape weight 100).
    static constexpr float kPipeEndZ = 75.5f;
    static constexpr float kPipeFullLength = 62.0f;
    // Added to the pipe weight per frame, not scaled by time.
    static constexpr float kPipeGrowthPerFrame = 0.2f;
    // Seconds of game time between two light points coming on (strictly more than this).
    static constexpr float kLightPointInterval = 1.0f;
    // Level indices 0 to 4: panel levels 1 to 5.
    static constexpr int32_t kLevelIndexCount = 5;

    engine::Ref<engine::SceneObject> LockObj;
    engine::Ref<engine::SceneObject> UnlockObj;
    bool isUnlock = false;
    std::string Ids;
    // Level index; the configured value is the default for a slot with nothing stored.
    int32_t LevelCount = 0;
    // The panel model of each level index; only the one at LevelCount is shown.
    std::vector<engine::Ref<engine::SceneObject>> Upgrades;
    engine::Ref<engine::SkinnedMeshRenderer> Pipe;
    // World z distance from the pipe's origin to the pipe's end line, measured on unlock.
    float dist = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> LightPoints;
    // World position at start; an absorbed slot is put back here.
    engine::Vector3 BasePos;
    engine::Ref<blendMovers> Mover;

    void onStart() override;
    void onFrame() override;

    // Unlocks the slot at level 1. Ignored outside play, for an unlocked slot, and while the
    // station is merging (an unlock then would hand the running merge a second pair).
    void OnUnlock();

    // Shows the model at LevelCount and hides the other level models; an index outside 0 to 4
    // leaves them as they are.
    void ShowLevelModel();
    // Shows or hides the model of one level index; indices outside 0 to 4 (or past the
    // configured models) are ignored, so a merge never reaches outside the list.
    void SetUpgradeActive(int32_t index, bool active);
    // Locked or unlocked look, without touching the lists or the store.
    void ShowUnlocked(bool unlocked);

    std::string UnlockKey() const { return Ids + "isUnlock"; }
    std::string LevelKey() const { return Ids + "LevelCount"; }

  private:
    friend class UnlockerTestAccess;

    void MeasurePipe();
    void GrowPipe();
    void LightNextPoint();

    // Target and current blend-shape weight of the pipe (0 to 100).
    float blend = 0.0f;
    float num = 0.0f;
    int32_t lightCount = 0;
    // Game seconds gathered towards the next light point.
    float time = 0.0f;
};
