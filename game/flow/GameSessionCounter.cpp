/*
 * Uses a static handle to tell the first live counter from later copies, and the preference store
 * to carry the count between launches.
 */
#include "game/flow/GameSessionCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Extensions.h"

int32_t GameSessionCounter::gameCount() {
    return engine::Prefs::get(gameCountString, 0);
}

void GameSessionCounter::SetgameCount(int32_t value) {
    engine::Prefs::set(gameCountString, value);
}

void GameSessionCounter::IncreaseSessionCounter() {
    // A stored count at the top of the range stays there rather than wrapping negative.
    SetgameCount(Extensions::ClampedSum(gameCount(), 1));
}

void GameSessionCounter::onCreate() {
    if (!instance) {
        instance = this;
        IncreaseSessionCounter();
        // Read back after the increase, so a store without the key goes from 0 to 1 and this field
        // shows 1.
        gameCounterMain = gameCount();
        scene().engine().keepAcrossLoads(sceneObject());
        return;
    }
    if (instance.get() != this) {
        scene().destroy(sceneObject());
    }
}
