#include "game/flow/GameAnalyticsManager.h"

#include "engine/device/ServicesBridge.h"

void GameAnalyticsManager::onCreate() {
    // Every created instance asks, so the SDK is set up once per scene load.
    engine::ServicesBridge::setUp();
    if (!Instance) {
        Instance = this;
    }
}

void GameAnalyticsManager::SendLevelStartEvent(int32_t /*levelNo*/) {}

void GameAnalyticsManager::SendLevelCompleteEvent(int32_t /*levelNo*/) {}

void GameAnalyticsManager::SendLevelFailEvent(int32_t /*levelNo*/) {}
