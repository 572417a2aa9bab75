#pragma once

#include "engine/core/Scene.h"

namespace scene {

// The one game scene (number 0): everything the game's components expect to find, built from
// generated meshes, synthesised sounds and the tuning values in Tuning.h. Loaded at start and
// on every reload (restart, home, next level); only the store and the launch counter's object
// outlive it.
class GameScene {
  public:
    static constexpr int kNumber = 0;

    GameScene() = delete;

    static void Build(engine::Scene& scene);
};

}  // namespace scene
