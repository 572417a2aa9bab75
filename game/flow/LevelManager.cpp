/*
 * Keeps level progress in the preference store and turns the stored index into an active level
 * object. LevelStartCall is the entry point: it frees unused resources, spawns the level, sizes
 * the tween pool and then hooks this manager into UiManager's before-play and level-start
 * callbacks. Spawning itself works without a UiManager.
 */
#include "game/flow/LevelManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"

int32_t LevelManager::LevelIndex() {
    return engine::Prefs::get(UiManager::LvlName, 0);
}

void LevelManager::SetLevelIndex(int32_t value) {
    engine::Prefs::set(UiManager::LvlName, value);
}

int32_t LevelManager::LevelDisplay() {
    // Defaults to 1 where the index defaults to 0: a new player sees level 1 while the first list
    // entry is spawned.
    return engine::Prefs::get(UiManager::LvlDisplay, 1);
}

void LevelManager::SetLevelDisplay(int32_t value) {
    engine::Prefs::set(UiManager::LvlDisplay, value);
}

void LevelManager::onCreate() {
    Instance = this;
    // Tweens of the scene before a reload must not write into this one.
    engine::TweenSystem::main().killAll(false);
}

void LevelManager::LevelStartCall() {
    if (engine::Engine* running = engine::Engine::current()) {
        running->unloadUnusedResources();
    }
    SpawnLevel();
    // The tween system has no separate sequence pool; its slots serve sequences too.
    engine::TweenSystem::main().setCapacity(kTweenCapacity);
    UiManager* manager = UiManager::Instance.get();
    if (manager == nullptr) {
        return;
    }
    // The listeners hold a handle instead of a bare this, because UiManager's lists may outlive
    // this component; a dead handle turns the call into nothing. Each LevelStartCall adds another
    // pair.
    const engine::Ref<LevelManager> self(this);
    manager->onBeforePlayStartExtraCalls += [self] {
        if (self) {
            self->CallsOnPlayClicked();
        }
    };
    manager->levelStartExtraCalls += [self] {
        if (self) {
            self->CallsToHappenOnPlayStateSwitch();
        }
    };
}

void LevelManager::SpawnLevel() {
    if (AllLevelPrefabs.empty()) {
        engine::Log::warning("LevelManager: no level objects to spawn");
        return;
    }
    int32_t index = LevelIndex();
    // The sign is tested first, since a negative index cast to size_t would become huge. With 10
    // levels, a stored 12 spawns entry 0; the stored value itself is not rewritten.
    if (index < 0 || static_cast<size_t>(index) >= AllLevelPrefabs.size()) {
        // An update can shrink the level list under a stored index; start over at the first.
        engine::Log::warning("LevelManager: stored level " + std::to_string(index) +
                             " is outside the " + std::to_string(AllLevelPrefabs.size()) +
                             " levels; spawning the first");
        index = 0;
    }
    ThisLevel = AllLevelPrefabs[static_cast<size_t>(index)];
    LevelProperties* level = ThisLevel.get();
    if (level == nullptr) {
        return;
    }
    // Activated before the lighting and the callbacks, so initLevelStuff runs against a level
    // object already switched on.
    level->sceneObject().setActive(true);
    if (level->environmentRenderSettings) {
        level->environmentRenderSettings->SetMats();
    }
    if (!level->initLevelStuff.empty()) {
        level->initLevelStuff.invoke();
    }
    // The cover goes last of the visible steps, hiding the lighting change and the set-up
    // callbacks from the player.
    if (UiManager* manager = UiManager::Instance.get()) {
        if (engine::SceneObject* loading = manager->allCanvas.loading.get()) {
            loading->setActive(false);
        }
    }
    level->sceneObject().setName("LEVEL_" + NumberText::DecimalTwoDigits(LevelDisplay()));
}
