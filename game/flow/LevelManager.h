#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/flow/LevelProperties.h"

// Brings the stored level to life: activates its level object, applies its lighting, runs
// its start-up callbacks, hides the loading cover and names the object after the shown
// level number. Also the home of the two level keys.
class LevelManager : public engine::Component {
  public:
    // The live instance; the newest created wins.
    static inline engine::Ref<LevelManager> Instance;

    // The level objects, placed in the scene and inactive.
    std::vector<engine::Ref<LevelProperties>> AllLevelPrefabs;
    engine::Ref<LevelProperties> ThisLevel;
    // Scene values nothing reads.
    bool calculateValue = false;
    float endValue = 0.0f;
    float totalTime = 0.0f;
    float result = 0.0f;

    // Zero-based index of the level object to spawn ("Level"). Read from the store on every
    // access, never cached.
    static int32_t LevelIndex();
    static void SetLevelIndex(int32_t value);
    // Level number shown to the player ("LvlDisplay"); keeps counting past the level objects.
    static int32_t LevelDisplay();
    static void SetLevelDisplay(int32_t value);

    void onCreate() override;

    void LevelStartCall();
    void SpawnLevel();

  private:
    // Pool sizes for a whole level's tweens, so none grow during play.
    static constexpr uint32_t kTweenCapacity = 1000;

    void CallsOnPlayClicked() {}
    void CallsToHappenOnPlayStateSwitch() {}
};
