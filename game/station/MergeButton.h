#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/station/IncrementType.h"

// The upgrade panel's merge button, as the scene configures it; upgradeLevel and price are
// worked out by ClickerUpgradeSystem.
struct MergeButton {
    // Editor presentation, kept as metadata (see UpgradeButton for the shared texts).
    static constexpr std::string_view kEconomyHeader = "Economy:";
    static constexpr std::string_view kUiHeader = "UI:";
    static constexpr std::string_view kIncrementTooltip = "Not for Double Increment";
    static constexpr std::string_view kIncrementTypeTooltip =
        "Simple: inc same amount each time. \nDouble: double each time. \nExpo: add previous "
        "amount";
    static constexpr std::string_view kMergingObjectsTooltip = "Set it's size for merger.";

    // Prefix of the persistent key name + "UpLevel".
    std::string name = "Merge";
    // Shown only while a pair of equal panels exists.
    engine::Ref<engine::SceneObject> mergeButtonGO;
    // Tooltip kMergingObjectsTooltip. Not used by the panel.
    std::vector<engine::Ref<engine::SceneObject>> mergingObjects;
    // Header kEconomyHeader from here on.
    int32_t startPrice = 0;
    // Tooltip kIncrementTooltip.
    int32_t priceIncrement = 0;
    // Tooltip kIncrementTypeTooltip.
    IncrementType incPriceType = IncrementType::Simple;
    // Header kUiHeader from here on. Its interactable flag is driven by the panel.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> priceTxt;
    // Merges bought; restored from and saved under name + "UpLevel".
    int32_t upgradeLevel = 0;
    // The price of the next merge, in coins.
    int32_t price = 0;
};
