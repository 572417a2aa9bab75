/*
 * Collects the level's house and pump sockets at start, then checks each frame whether all are
 * plugged and reports the win to the pass/fail object. Winning and paying are separate steps with
 * a flag each, and AwardPlayedLevel finds its goal through the level manager's current level.
 */
#include "scene/behaviours/LevelGoal.h"

#include "game/flow/LevelManager.h"
#include "game/flow/LevelPassFail.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/UiManager.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"

namespace scene {

void LevelGoal::onStart() {
    std::vector<Holder*> houses;
    sceneObject().componentsInChildren(houses, true);
    for (Holder* house : houses) {
        houses_.emplace_back(house);
    }
    std::vector<HolderPump*> pumps;
    sceneObject().componentsInChildren(pumps, true);
    for (HolderPump* pump : pumps) {
        pumps_.emplace_back(pump);
    }
}

int LevelGoal::litCount() const {
    int lit = 0;
    for (const engine::Ref<Holder>& house : houses_) {
        lit += (house && !house->isOpen) ? 1 : 0;
    }
    for (const engine::Ref<HolderPump>& pump : pumps_) {
        lit += (pump && !pump->isOpen) ? 1 : 0;
    }
    return lit;
}

void LevelGoal::onFrame() {
    // Without the socket count test a level with no sockets would be won at once, 0 of 0 being
    // lit.
    if (won_ || socketCount() == 0 || !UiManager::IsPlaying() || litCount() < socketCount()) {
        return;
    }
    Win();
}

void LevelGoal::Win() {
    if (won_) {
        return;
    }
    won_ = true;
    if (LevelPassFail* end = passFail.get()) {
        end->ExplicitWin();
    }
}

void LevelGoal::AwardPlayedLevel() {
    const LevelManager* levels = LevelManager::Instance.get();
    const LevelProperties* level = levels != nullptr ? levels->ThisLevel.get() : nullptr;
    LevelGoal* goal = level != nullptr ? level->sceneObject().component<LevelGoal>() : nullptr;
    UiManager* ui = UiManager::Instance.get();
    if (goal == nullptr || ui == nullptr || goal->awarded_) {
        return;
    }
    // Marked only once both the goal and the UI are found, so a call that comes too early does not
    // use up the award.
    goal->awarded_ = true;
    ui->AwardCoins(goal->bonus, LevelManager::LevelDisplay(), goal->step);
}

}  // namespace scene
