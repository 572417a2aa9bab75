#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Counts launches of the game under "gameCounter". Its object is kept across scene loads, so
// the copy that each reloaded scene brings along finds the first one alive and removes itself:
// the count grows once per launch, not per reload.
class GameSessionCounter : public engine::Component {
  public:
    static constexpr const char* gameCountString = "gameCounter";

    // This launch's number (1 for the first launch).
    int32_t gameCounterMain = 0;

    void onCreate() override;

  private:
    static int32_t gameCount();
    static void SetgameCount(int32_t value);
    void IncreaseSessionCounter();

    static inline engine::Ref<GameSessionCounter> instance;
};
