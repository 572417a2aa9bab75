#include "play/SpendingPolicy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/flow/LevelManager.h"
#include "game/grid/Battery.h"
#include "game/grid/blendMovers.h"
#include "game/station/ClickerUpgradeSystem.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "scene/behaviours/NightPower.h"
#include "scene/behaviours/UpgradePanelLookup.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

namespace tn = tuning;

// Deliveries a mover makes in a game day at a delivery interval of one second, and what a
// battery takes in a day at most.
constexpr double kDeliverySecondsPerDay = 45.0;
constexpr double kBatteryDayCap = 100.0;

// The movers' delivery interval at a battery level (theirs, held at the top level past it).
double interval(int32_t batteryLevel) {
    const int32_t level = std::clamp(batteryLevel, 0, tn::kTopBatteryLevel);
    return blendMovers::kIntervalByLevel[static_cast<size_t>(level)];
}

// What the station delivers: the movers that run into each battery (a pipe runs straight to
// the battery in front of it), and the battery level.
// Fixed-size, so a frame's reckoning stays off the heap.
constexpr size_t kMaxBatteries = 8;
using PerBattery = std::array<int, kMaxBatteries>;

struct Station {
    std::array<float, kMaxBatteries> batteryX{};
    size_t batteries = 0;
    PerBattery movers{};  // per battery
    int lockedSlots = 0;
    int32_t batteryLevel = 0;
    // The battery the next unlock feeds, and that of the merge pair's remaining panel.
    int nextUnlockBattery = -1;
    int mergeBattery = -1;
    int mergeLevel = 0;
};

int batteryOf(const Station& s, float x) {
    int best = -1;
    for (size_t b = 0; b < s.batteries; ++b) {
        if (best < 0 ||
            std::abs(s.batteryX[b] - x) < std::abs(s.batteryX[static_cast<size_t>(best)] - x)) {
            best = static_cast<int>(b);
        }
    }
    return best;
}

Station read(const UnlockManager& manager) {
    Station s;
    for (const engine::Ref<Battery>& battery : manager.btryList) {
        if (s.batteries < kMaxBatteries) {
            s.batteryX[s.batteries++] = battery ? battery->transform().position().x : 0.0f;
        }
    }
    if (!manager.btryList.empty() && manager.btryList.front()) {
        s.batteryLevel = manager.btryList.front()->BatteryCount;
    }
    for (const engine::Ref<Unlocker>& entry : manager.AvilableSlots) {
        const Unlocker* slot = entry.get();
        if (slot == nullptr) {
            continue;
        }
        const int battery = batteryOf(s, slot->BasePos.x);
        if (!slot->isUnlock) {
            ++s.lockedSlots;
            if (s.nextUnlockBattery < 0) {
                s.nextUnlockBattery = battery;
            }
            continue;
        }
        const int level = std::clamp<int>(slot->LevelCount, 0, 4);
        if (battery >= 0) {
            s.movers[static_cast<size_t>(battery)] +=
                tn::kMoversByPanelLevel[static_cast<size_t>(level)];
        }
    }
    if (const Unlocker* stays = manager.Merge1.get()) {
        s.mergeBattery = batteryOf(s, stays->BasePos.x);
        s.mergeLevel = std::clamp<int>(stays->LevelCount, 0, 3);
    }
    return s;
}

// Deliveries a day with the movers per battery, each battery taking at most its day's cap.
double deliveries(const PerBattery& movers, int32_t batteryLevel) {
    double total = 0.0;
    for (int count : movers) {
        total += std::min(kBatteryDayCap, static_cast<double>(count) * kDeliverySecondsPerDay /
                                              interval(batteryLevel));
    }
    return total;
}

}  // namespace

SpendingPolicy::Offers SpendingPolicy::offers() {
    Offers out;
    out[kUnlock].button = "UnlockButton";
    out[kMerge].button = "MergeButton";
    out[kIncome].button = "IncomeButton";
    out[kBattery].button = "BatteryButton";
    const UnlockManager* manager = UnlockManager::Instance.get();
    const ClickerUpgradeSystem* upgrades = UpgradePanelLookup::find();
    if (manager == nullptr || upgrades == nullptr || upgrades->allButton.size() < 3) {
        return out;
    }
    const Station s = read(*manager);
    const double perDelivery = static_cast<double>(manager->MoneyValue);
    const double now = deliveries(s.movers, s.batteryLevel);

    Offer& unlock = out[kUnlock];
    unlock.price = upgrades->allButton[0].price;
    unlock.offered = s.lockedSlots > 0 && !manager->isMerge;
    if (unlock.offered && s.nextUnlockBattery >= 0) {
        PerBattery more = s.movers;
        more[static_cast<size_t>(s.nextUnlockBattery)] += tn::kMoversByPanelLevel[0];
        unlock.gainPerDay = (deliveries(more, s.batteryLevel) - now) * perDelivery;
    }

    Offer& merge = out[kMerge];
    merge.price = upgrades->merge.price;
    merge.offered = manager->Merge1 && manager->Merge2 && !manager->isMerge;
    if (merge.offered && s.mergeBattery >= 0) {
        // The pair leaves one panel of the next level where the first one stands (the second's
        // battery loses its panel, but its slot opens for another).
        PerBattery after = s.movers;
        const Unlocker* slides = manager->Merge2.get();
        const int lost = batteryOf(s, slides->BasePos.x);
        const int was = tn::kMoversByPanelLevel[static_cast<size_t>(s.mergeLevel)];
        after[static_cast<size_t>(lost)] -= was;
        after[static_cast<size_t>(s.mergeBattery)] +=
            tn::kMoversByPanelLevel[static_cast<size_t>(s.mergeLevel + 1)] - was;
        const double merged = deliveries(after, s.batteryLevel);
        // The opened slot is worth half a panel more to a player who will fill it.
        after[static_cast<size_t>(lost)] += tn::kMoversByPanelLevel[0];
        const double refilled = deliveries(after, s.batteryLevel);
        merge.gainPerDay = (merged - now + (refilled - merged) * 0.5) * perDelivery;
    }

    Offer& income = out[kIncome];
    income.price = upgrades->allButton[2].price;
    income.offered = true;
    income.gainPerDay = now * tn::kIncomeValueStep;

    Offer& battery = out[kBattery];
    battery.price = upgrades->allButton[1].price;
    // Past the top look the batteries charge no faster, but every level still lengthens the
    // night's cables.
    battery.offered = true;
    battery.gainPerDay = (deliveries(s.movers, s.batteryLevel + 1) - now) * perDelivery;
    const NightPower* power = NightPower::Instance.get();
    const int32_t wanted = power != nullptr ? power->batteryWanted()
                                            : tn::batteryAskedBy(LevelManager::LevelDisplay()) + 1;
    battery.shortensNight = NightPower::batteryLevel() < wanted;
    const bool walkGrows = NightPower::walkPercent() < tn::kWalkPercentCap;
    // A merge leaves one panel of the next level for two of this one; a new panel walks at
    // the first level's share.
    const auto& walk = tn::kWalkPercentByPanelLevel;
    const int32_t mergeWalk =
        walk[static_cast<size_t>(s.mergeLevel + 1)] - 2 * walk[static_cast<size_t>(s.mergeLevel)];
    // Merged only with every slot filled: the panel bought into a free slot comes first.
    merge.shortensNight = merge.offered && walkGrows && mergeWalk > 0 && s.lockedSlots == 0;
    unlock.shortensNight = unlock.offered && walkGrows && walk[0] > 0;
    if (without_ < kOfferCount) {
        out[without_].offered = false;
        out[without_].shortensNight = false;
    }
    return out;
}

int64_t SpendingPolicy::nextTwoCost(const Offers& offers) {
    int64_t first = -1;
    int64_t second = -1;
    for (const Offer& offer : offers) {
        if (!offer.offered || (offer.gainPerDay <= 0.0 && !offer.shortensNight)) {
            continue;
        }
        const int64_t price = offer.price;
        if (first < 0 || price < first) {
            second = first;
            first = price;
        } else if (second < 0 || price < second) {
            second = price;
        }
    }
    return std::max<int64_t>(first, 0) + std::max<int64_t>(second, 0);
}

int32_t SpendingPolicy::cheapest(const Offers& offers) {
    int32_t best = -1;
    for (const Offer& offer : offers) {
        if (offer.offered && (offer.gainPerDay > 0.0 || offer.shortensNight) &&
            (best < 0 || offer.price < best)) {
            best = offer.price;
        }
    }
    return best;
}

const char* SpendingPolicy::chooseSimple(Kind kind, int32_t coins) {
    const Offers now = offers();
    const auto affordable = [&](const Offer& offer) {
        return offer.offered && offer.price <= coins;
    };
    if (kind == Kind::UnlocksOnly) {
        return affordable(now[kUnlock]) ? now[kUnlock].button : nullptr;
    }
    // Merges first, and the battery button whether or not it still does anything.
    for (const Index i : {kMerge, kUnlock, kIncome, kBattery}) {
        if (affordable(now[i]) || (i == kBattery && now[i].price <= coins)) {
            return now[i].button;
        }
    }
    return nullptr;
}

const char* SpendingPolicy::choose(Kind kind, int32_t coins) {
    if (kind != Kind::Sensible) {
        return chooseSimple(kind, coins);
    }
    const auto affordable = [&](const Offer& offer) {
        return offer.offered && offer.price <= coins;
    };
    // Panels first while a slot is free, merges once the station is full; among those and
    // the upgrades, the best value for the coins; while it is out of reach, anything
    // affordable worth at least half as much per coin, so the coins do not lie idle.
    Offers now = offers();
    // What the night needs first: the cables a town asks for, then a faster walk (a merge
    // raises a panel's share of it, and the panel bought into the slot it opens adds more).
    if (now[kBattery].shortensNight) {
        return affordable(now[kBattery]) ? now[kBattery].button : nullptr;
    }
    for (const Index walk : {kUnlock, kMerge}) {
        if (now[walk].shortensNight && affordable(now[walk])) {
            return now[walk].button;
        }
    }
    now[now[kUnlock].offered ? kMerge : kUnlock].offered = false;
    const Offer* best = nullptr;
    double bestValue = 0.0;
    for (const Offer& offer : now) {
        const double value = offer.offered && offer.price > 0
                                 ? offer.gainPerDay / static_cast<double>(offer.price)
                                 : 0.0;
        if (offer.offered && (best == nullptr || value > bestValue)) {
            best = &offer;
            bestValue = value;
        }
    }
    if (best == nullptr) {
        return nullptr;
    }
    if (affordable(*best)) {
        return best->button;
    }
    const Offer* fallback = nullptr;
    double fallbackValue = 0.0;
    for (const Offer& offer : now) {
        if (!affordable(offer) || offer.price <= 0) {
            continue;
        }
        const double value = offer.gainPerDay / static_cast<double>(offer.price);
        if (value * 2.0 >= bestValue && (fallback == nullptr || value > fallbackValue)) {
            fallback = &offer;
            fallbackValue = value;
        }
    }
    return fallback != nullptr ? fallback->button : nullptr;
}

}  // namespace scene
