/*
 * Runs one panel slot: restores its saved state, opens it on request, and animates its pipe and
 * lights frame by frame. An opened slot registers itself with UnlockManager, which from then on
 * may change its level, slide it or lock it again. The level model is refreshed each frame from
 * LevelCount, so a level changed from outside shows without a further call.
 */
#include "game/station/Unlocker.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/UiManager.h"
#include "game/station/UnlockManager.h"

void Unlocker::onStart() {
    // Taken before the slot joins a level list, because from then on a merge can move it away.
    BasePos = transform().position();
    isUnlock = engine::Prefs::get(UnlockKey(), 0) == 1;
    // Must be loaded before AddToLevelList, which picks the list by this value.
    LevelCount = engine::Prefs::get(LevelKey(), LevelCount);
    ShowLevelModel();
    if (!isUnlock) {
        return;
    }
    ShowUnlocked(true);
    if (UnlockManager* manager = UnlockManager::Instance.get()) {
        manager->AddToLevelList(*this);
    }
    MeasurePipe();
}

void Unlocker::onFrame() {
    ShowLevelModel();
    GrowPipe();
    LightNextPoint();
}

void Unlocker::OnUnlock() {
    if (!UiManager::IsPlaying() || isUnlock) {
        return;
    }
    UnlockManager* manager = UnlockManager::Instance.get();
    if (manager != nullptr && manager->isMerge) {
        return;
    }
    isUnlock = true;
    ShowUnlocked(true);
    // Unlocking always opens level 1: fresh slots start there and absorbed ones were reset.
    if (manager != nullptr) {
        manager->UnlockedSoler.push_back(this);
    }
    engine::Prefs::set(UnlockKey(), 1);
    MeasurePipe();
}

void Unlocker::ShowLevelModel() {
    if (LevelCount < 0 || LevelCount >= kLevelIndexCount) {
        return;
    }
    for (int32_t i = 0; i < kLevelIndexCount; ++i) {
        SetUpgradeActive(i, i == LevelCount);
    }
}

void Unlocker::SetUpgradeActive(int32_t index, bool active) {
    if (index < 0 || index >= kLevelIndexCount || static_cast<size_t>(index) >= Upgrades.size()) {
        return;
    }
    if (engine::SceneObject* model = Upgrades[static_cast<size_t>(index)].get()) {
        model->setActive(active);
    }
}

void Unlocker::ShowUnlocked(bool unlocked) {
    if (engine::SceneObject* lockLook = LockObj.get()) {
        lockLook->setActive(!unlocked);
    }
    if (engine::SceneObject* panel = UnlockObj.get()) {
        panel->setActive(unlocked);
    }
}

void Unlocker::MeasurePipe() {
    if (engine::SkinnedMeshRenderer* pipe = Pipe.get()) {
        dist = kPipeEndZ - pipe->transform().position().z;
    }
    // A pipe origin at z = 44.5 gives a distance of 31 and a target weight of 50. An origin beyond
    // the end line gives a negative target, and GrowPipe then leaves the pipe alone.
    blend = (dist * 100.0f) / kPipeFullLength;
}

void Unlocker::GrowPipe() {
    // A locked slot starts over, so a reopened slot grows its pipe from nothing again.
    if (!isUnlock) {
        num = 0.0f;
    }
    if (num >= blend) {
        return;
    }
    num = num + kPipeGrowthPerFrame;
    if (engine::SkinnedMeshRenderer* pipe = Pipe.get()) {
        pipe->setBlendShapeWeight(0, num);
    }
}

void Unlocker::LightNextPoint() {
    if (!isUnlock || static_cast<size_t>(lightCount) >= LightPoints.size()) {
        return;
    }
    time = time + engine::Time::delta();
    // With frames of 0.25 seconds the sum is exactly 1.0 on the fourth, which is not enough, so
    // the fifth lights the point. The extra 0.25 is dropped, not carried over.
    if (time <= kLightPointInterval) {
        return;
    }
    if (engine::SceneObject* point = LightPoints[static_cast<size_t>(lightCount)].get()) {
        point->setActive(true);
    }
    lightCount = lightCount + 1;
    time = 0.0f;
}
