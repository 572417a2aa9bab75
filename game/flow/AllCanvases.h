#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class HomeCanvas;
class PlayCanvas;
class SuccessCanvas;
class GameOverCanvas;
class PersistentCanvas;

// The user-interface layers the game flow reaches. All references are set by the scene;
// code only reads them.
struct AllCanvases {
    engine::Ref<HomeCanvas> home;
    // Its first text pop shows the countdown; its coin animations play the fly-ins.
    engine::Ref<PlayCanvas> playArea;
    // Its finalCoins holds the level's coin award.
    engine::Ref<SuccessCanvas> success;
    engine::Ref<GameOverCanvas> gameOver;
    // The coin bar, on top of every screen.
    engine::Ref<PersistentCanvas> persistent;
    // Loading cover, hidden once the level has been spawned.
    engine::Ref<engine::SceneObject> loading;
};
