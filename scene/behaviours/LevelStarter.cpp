/*
 * Asks the level manager to start the level when this component starts.
 */
#include "scene/behaviours/LevelStarter.h"

#include "game/flow/LevelManager.h"

namespace scene {

void LevelStarter::onStart() {
    if (LevelManager* levels = LevelManager::Instance.get()) {
        levels->LevelStartCall();
    }
}

}  // namespace scene
