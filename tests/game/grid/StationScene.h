#pragma once

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/blendMovers.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"

namespace gridtest {

// What the day's income needs around the movers: the UI manager (in play unless asked) with
// its coin bar, the station manager paying `income` per delivery with a hidden money pop-up
// template (a MoneyCanvas with its label) and a parent for the copies, and the clock.
struct Station {
    UiManager* ui = nullptr;
    engine::Label* coins = nullptr;
    UnlockManager* manager = nullptr;
    engine::SceneObject* popUpTemplate = nullptr;
    engine::Transform* popUps = nullptr;
    TimeController* clock = nullptr;
};
Station makeStation(engine::Scene& s, float startHour, int32_t income = 100,
                    GameState state = GameState::Play);

// A mover with a kinematic body and a solid sphere of radius 0.5 at `at`, under `parent`.
blendMovers& makeMover(engine::Scene& s, engine::Vector3 at, engine::Transform* parent = nullptr);

// Money pop-ups made so far.
size_t popUpCount(const Station& station);
int32_t popUpMoney(const Station& station, size_t index);

}  // namespace gridtest
