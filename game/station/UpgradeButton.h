#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/station/IncrementType.h"

// One button of the upgrade panel, as the scene configures it. The last four fields are
// worked out by ClickerUpgradeSystem from the stored level; the shown values are display only,
// what a purchase does depends on the button's index.
struct UpgradeButton {
    // Editor presentation, kept as metadata: the header above startPrice and above button, and
    // the tooltips of the increments and of the growth rules.
    static constexpr std::string_view kEconomyHeader = "Economy:";
    static constexpr std::string_view kUiHeader = "UI:";
    static constexpr std::string_view kIncrementTooltip = "Not for Double Increment";
    static constexpr std::string_view kIncrementTypeTooltip =
        "Simple: inc same amount each time. \nDouble: double each time. \nExpo: add previous "
        "amount";

    // Prefix of the persistent key name + "UpLevel".
    std::string name;
    // The shown value at level 0.
    float startValue = 0.0f;
    // Tooltip kIncrementTooltip. Simple: amount; Percent: percentage.
    float valueIncrement = 0.0f;
    // Tooltip kIncrementTypeTooltip.
    IncrementType incValueType = IncrementType::Simple;
    // Header kEconomyHeader from here on.
    int32_t startPrice = 0;
    // Tooltip kIncrementTooltip. Simple: amount; Percent: percentage.
    int32_t priceIncrement = 0;
    // Tooltip kIncrementTypeTooltip.
    IncrementType incPriceType = IncrementType::Simple;
    // Header kUiHeader from here on. Only its interactable flag is driven by the panel.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> valueCurTxt;
    engine::Ref<engine::Label> valueNextTxt;
    engine::Ref<engine::Label> priceTxt;
    // Purchases made; restored from and saved under name + "UpLevel".
    int32_t upgradeLevel = 0;
    // The price of the next purchase, in coins.
    int32_t price = 0;
    float valueCur = 0.0f;
    float valueNext = 0.0f;
};
