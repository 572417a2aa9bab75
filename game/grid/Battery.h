#pragma once

// stub: replace with the full class

#include <cstdint>

#include "engine/core/Component.h"

// Only what the station manager's battery upgrade needs: the battery level it raises.
class Battery : public engine::Component {
  public:
    // The battery level (look index 0 to 4); raised by UnlockManager::UpgradeBtry, unbounded.
    int32_t BatteryCount = 0;
};
