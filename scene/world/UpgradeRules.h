#pragma once

#include <array>
#include <cstdint>

#include "game/station/IncrementType.h"
#include "scene/tuning/Tuning.h"

// The upgrade panel's three buttons as the designer sets them: the name that keys the
// purchases saved, the value shown and its step, the price and its step. In the panel's order:
// panel unlock, battery, income.
namespace scene::upgraderules {

struct Rule {
    const char* name;
    float startValue;
    float valueIncrement;
    IncrementType incValueType;
    int32_t startPrice;
    int32_t priceIncrement;
    IncrementType incPriceType;
};

// The battery button's name, whose key holds the upgrades bought (the station restores the
// batteries' level from it).
inline constexpr const char* kBatteryButtonName = "Battery";

inline constexpr std::array<Rule, 3> kRules{{
    {"Unlock", tuning::kUnlockStartValue, tuning::kUnlockValueStep, IncrementType::Simple,
     tuning::kUnlockStartPrice, tuning::kUnlockPricePercent, IncrementType::Percent},
    {kBatteryButtonName, tuning::kBatteryStartValue, tuning::kBatteryValueStep,
     IncrementType::Simple, tuning::kBatteryStartPrice, tuning::kBatteryPricePercent,
     IncrementType::Percent},
    {"Income", tuning::kIncomeStartValue, tuning::kIncomeValueStep, IncrementType::Simple,
     tuning::kIncomeStartPrice, tuning::kIncomePriceStep, IncrementType::Simple},
}};

}  // namespace scene::upgraderules
