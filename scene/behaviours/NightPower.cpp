/*
 * Turns the station's upgrades into night effects on every frame. onFrame reads the bought battery
 * level and the town's level, adjusts the shared cable table in RopManager, scales the walker's
 * speed, refreshes the two text lines and lastly watches the clock for dawn and nightfall. Cable
 * lengths and speed are worked out from a remembered base, so a changed bonus replaces the earlier
 * one instead of adding to it.
 */
#include "scene/behaviours/NightPower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/common/NumberText.h"
#include "game/flow/LevelManager.h"
#include "game/grid/Battery.h"
#include "game/grid/PlayerController.h"
#include "game/grid/RopManager.h"
#include "game/station/ClickerUpgradeSystem.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"
#include "scene/behaviours/NightGuide.h"
#include "scene/behaviours/UpgradePanelLookup.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace tn = tuning;

namespace {

// The upgrade panel's battery button: the second of its buttons.
constexpr size_t kBatteryButton = 1;

}  // namespace

void NightPower::onCreate() {
    Instance = this;
    text_.reserve(48);
}

// Clears the shared pointer only while it still names this object, so a successor that has already
// registered itself stays reachable.
void NightPower::onDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
    }
}

int32_t NightPower::batteryLevel() {
    const ClickerUpgradeSystem* panel = UpgradePanelLookup::find();
    if (panel == nullptr || panel->allButton.size() <= kBatteryButton) {
        return 0;
    }
    return std::max(0, panel->allButton[kBatteryButton].upgradeLevel);
}

int32_t NightPower::shownBatteryLevel(int32_t bought) {
    return static_cast<int32_t>(tn::kBatteryStartValue +
                                tn::kBatteryValueStep * static_cast<float>(bought));
}

int32_t NightPower::cableOffset(int32_t batteryLevel, int32_t townLevel) {
    return tn::kCablePerBatteryLevel * (batteryLevel - tn::batteryAskedBy(townLevel));
}

int32_t NightPower::walkPercent() {
    const UnlockManager* station = UnlockManager::Instance.get();
    if (station == nullptr) {
        return 0;
    }
    // The order matters: index 0 pairs the first list with the first entry of
    // kWalkPercentByPanelLevel, and so on. Each panel adds its own level's percentage, and the sum
    // is capped at the end.
    const std::vector<engine::Ref<Unlocker>>* byLevel[] = {
        &station->UnlockedSoler, &station->UnlockedSoler_Lv2, &station->UnlockedSoler_Lv3,
        &station->UnlockedSoler_Lv4, &station->UnlockedSoler_Lv5};
    int32_t percent = 0;
    for (size_t level = 0; level < std::size(byLevel); ++level) {
        percent +=
            static_cast<int32_t>(byLevel[level]->size()) * tn::kWalkPercentByPanelLevel[level];
    }
    return std::min(percent, tn::kWalkPercentCap);
}

void NightPower::onFrame() {
    const int32_t battery = batteryLevel();
    const int32_t level = LevelManager::LevelDisplay();
    // The guide reports 0 whenever no socket is marked, so the largest shortfall is kept here
    // until the next nightfall.
    if (const NightGuide* guide = NightGuide::Instance.get()) {
        shortTonight_ = std::max(shortTonight_, guide->cableShortBy());
    }
    // Rounded up because levels are bought whole: if a level gave 4 units, a shortfall of 5 would
    // need 2 levels.
    const auto missing = static_cast<int32_t>(
        std::ceil(shortTonight_ / static_cast<float>(tn::kCablePerBatteryLevel)));
    wanted_ = std::max({wanted_, tn::batteryAskedBy(level) + 1, battery + missing});
    applyCables(cableOffset(battery, level));
    const int32_t walk = walkPercent();
    if (PlayerController* controller = walker.get(); controller != nullptr && walk != walk_) {
        // A negative base means the speed has not been read yet. It is taken once, before the
        // first scaling: from a base of 5, 20% gives 6 and a later 30% gives 6.5, not 7.8.
        if (baseSpeed_ < 0.0f) {
            baseSpeed_ = controller->PlayerSpeed;
        }
        controller->PlayerSpeed = baseSpeed_ * (1.0f + static_cast<float>(walk) / 100.0f);
    }
    walk_ = walk;
    updateLines(battery, walk);
    drainAtDawn();
}

void NightPower::applyCables(int32_t offset) {
    RopManager* ropes = RopManager::Instance.get();
    if (ropes == nullptr || ropes->ropLegthPerLevel.empty()) {
        return;
    }
    if (baseTable_.empty()) {
        // The town's own table, as its level built it: the offsets are taken from it.
        baseTable_ = ropes->ropLegthPerLevel;
        // Zero matches the untouched table, so a zero offset right after the copy writes nothing.
        applied_ = 0;
    }
    if (offset == applied_) {
        return;
    }
    applied_ = offset;
    const size_t n = std::min(baseTable_.size(), ropes->ropLegthPerLevel.size());
    for (size_t i = 0; i < n; ++i) {
        // Counted from the base table: with a base of 20, going from offset 4 to 8 gives 28, not
        // 32. The floor keeps a large negative offset from leaving a cable too short.
        ropes->ropLegthPerLevel[i] = std::max(baseTable_[i] + offset, tn::kShortestAllowance);
    }
    // Neither table is empty here, so n is at least 1 and n - 1 cannot wrap around. The current
    // length is stored apart from the table and has to be refreshed with it.
    const size_t current =
        std::clamp<size_t>(static_cast<size_t>(std::max(ropes->houseLevel, 0)), 0, n - 1);
    ropes->ropLengthCurrent = ropes->ropLegthPerLevel[current];
}

// Acts on the change between day and night, not on the state. wasDay_ starts at -1, which matches
// neither change, so a scene that opens by day drains nothing.
void NightPower::drainAtDawn() {
    const TimeController* clock = TimeController::Instance.get();
    const UnlockManager* station = UnlockManager::Instance.get();
    if (clock == nullptr || station == nullptr) {
        return;
    }
    const int day = clock->IsDay() ? 1 : 0;
    if (wasDay_ == 1 && day == 0) {
        shortTonight_ = 0.0f;
    }
    if (wasDay_ == 0 && day == 1) {
        for (const engine::Ref<Battery>& entry : station->btryList) {
            if (Battery* battery = entry.get()) {
                // The minimum only ever lowers a charge; a battery already below the dawn level
                // keeps what it has.
                battery->Electicity = std::min(battery->Electicity, tn::kBatteryChargeAtDawn);
            }
        }
    }
    wasDay_ = day;
}

// Each line is rebuilt only when its number changes; the shown values start at -1, so the first
// call fills both. With no walking bonus the panel text is emptied and its card hidden.
void NightPower::updateLines(int32_t level, int32_t walk) {
    if (level != shownLevel_) {
        shownLevel_ = level;
        if (engine::Label* label = batteryLine.get()) {
            const int32_t cables = tn::kCablePerBatteryLevel * level;
            text_.assign("Battery Lv ");
            text_ += NumberText::Decimal(shownBatteryLevel(level));
            text_ += ": cables +";
            text_ += NumberText::Decimal(cables);
            label->setText(text_);
        }
        if (engine::SceneObject* card = batteryCard.get()) {
            card->setActive(true);
        }
    }
    if (walk != shownWalk_) {
        shownWalk_ = walk;
        if (engine::Label* label = panelLine.get()) {
            text_.clear();
            if (walk > 0) {
                text_.assign("Panels: walk +");
                text_ += NumberText::Decimal(walk);
                text_ += '%';
            }
            label->setText(text_);
        }
        if (engine::SceneObject* card = panelCard.get()) {
            card->setActive(walk > 0);
        }
    }
}

}  // namespace scene
