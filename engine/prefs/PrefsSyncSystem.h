#pragma once

#include "engine/core/FrameSystem.h"

namespace engine {

// Keeps the installed store's periodic sync going: once per frame it hands the store the real
// time that passed, so a dirty store reaches the disk within its sync interval even when the
// game never pauses. The platform loop adds it to the engine and calls syncNow() when the game
// pauses or quits.
class PrefsSyncSystem : public FrameSystem {
  public:
    void beginFrame() override;
    static void syncNow();

  private:
    double lastRealTime_ = -1.0;
};

}  // namespace engine
