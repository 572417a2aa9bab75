#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Starts the services SDK (advertising, analytics, consent) on every scene load and offers the
// level-report hooks UiManager calls. The hooks report nothing: the publisher's SDK needs
// only its set-up from this game.
class GameAnalyticsManager : public engine::Component {
  public:
    // The live instance; the first one created keeps the place while it lives.
    static inline engine::Ref<GameAnalyticsManager> Instance;

    void SendLevelStartEvent(int32_t levelNo);
    void SendLevelCompleteEvent(int32_t levelNo);
    void SendLevelFailEvent(int32_t levelNo);

    void onCreate() override;
};
