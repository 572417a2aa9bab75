#include "game/flow/LevelPassFail.h"

#include "game/flow/UiManager.h"

namespace {

// The wait, in seconds, before the end screen's listeners run.
constexpr float kEndWait = 1.0f;

void End(GameState state) {
    UiManager* manager = UiManager::Instance.get();
    if (manager == nullptr || UiManager::NotPlayAndClosed()) {
        return;
    }
    manager->SetTimer(kEndWait);
    manager->SetStateOfGame(state);
}

}  // namespace

void LevelPassFail::ExplicitWin() {
    End(GameState::Win);
}

void LevelPassFail::ExplicitFail() {
    End(GameState::Loss);
}
