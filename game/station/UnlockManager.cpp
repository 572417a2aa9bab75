/*
 * Keeps unlocked panels sorted into lists by level and merges two of one level into one of the
 * next. Each frame shows and saves the counters, picks a candidate pair, and moves a merge if one
 * is running. MergePanels changes and saves the levels at once, while the lists and the absorbed
 * slot's lock state change when the slide ends. The pair, isMerge and the level flags carry a
 * merge from one frame to the next. Slots add themselves to the lists when they start or are
 * unlocked.
 */
#include "game/station/UnlockManager.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Prefs.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"
#include "game/grid/Battery.h"

namespace {

constexpr std::string_view kIncomeKey = "Income";
constexpr std::string_view kVoltageKey = "Voltage";
constexpr std::string_view kUnlockCountKey = "UnlockCount";
// Longest counter: eleven digits of a 32-bit value and the voltage unit's seven bytes.
constexpr size_t kCounterTextReserve = 32;

}  // namespace

void UnlockManager::onCreate() {
    Instance = this;
    // Slots take their keys from their place in the list, before any of them starts.
    for (size_t i = 0; i < AvilableSlots.size(); ++i) {
        // An empty entry still uses up its number, so later slots keep their keys. Keys follow
        // list position: swapping entries 2 and 3 would make each load the other's saved unlock
        // flag and level.
        if (Unlocker* slot = AvilableSlots[i].get()) {
            slot->Ids = NumberText::Decimal(static_cast<int>(i));
        }
    }
    // A panel is in at most one list, so no list outgrows the slots: merges and unlocks never
    // reach the heap.
    for (std::vector<engine::Ref<Unlocker>>* list :
         {&UnlockedSoler, &UnlockedSoler_Lv2, &UnlockedSoler_Lv3, &UnlockedSoler_Lv4,
          &UnlockedSoler_Lv5}) {
        list->reserve(AvilableSlots.size());
    }
    incomeText_.reserve(kCounterTextReserve);
    voltageText_.reserve(kCounterTextReserve);
}

void UnlockManager::onStart() {
    // The configured values serve as defaults when nothing is stored. Income and voltage must be
    // loaded before the first ShowCounters, which writes both back to the store.
    UnlockCount = engine::Prefs::get(kUnlockCountKey, UnlockCount);
    MoneyValue = engine::Prefs::get(kIncomeKey, MoneyValue);
    VoltageValue = engine::Prefs::get(kVoltageKey, VoltageValue);
}

void UnlockManager::onFrame() {
    ShowCounters();
    // Must run before MoveMerge: once MergePanels has set isMerge, this call marks the source
    // list, and without that mark FinishMerge would move nothing between the lists.
    ChoosePair();
    if (!isMerge) {
        return;
    }
    MoveMerge();
}

void UnlockManager::ShowCounters() {
    incomeText_.assign(NumberText::Decimal(MoneyValue));
    incomeText_.append(kIncomeUnit);
    voltageText_.assign(NumberText::Decimal(VoltageValue));
    voltageText_.append(kVoltageUnit);
    // Labels and the store both compare first, so an unchanged counter costs nothing.
    if (engine::Label* income = Income.get()) {
        income->setText(incomeText_);
    }
    if (engine::Label* voltage = Voltage.get()) {
        voltage->setText(voltageText_);
    }
    engine::Prefs::set(kIncomeKey, MoneyValue);
    engine::Prefs::set(kVoltageKey, VoltageValue);
}

// Takes the front two panels of the lowest level that holds at least two. With one level 1 panel
// and three level 2 panels, the pair is the first two of level 2. Returning at once keeps higher
// lists from replacing the pair or setting a second flag.
void UnlockManager::ChoosePair() {
    std::vector<engine::Ref<Unlocker>>* lists[] = {&UnlockedSoler, &UnlockedSoler_Lv2,
                                                   &UnlockedSoler_Lv3, &UnlockedSoler_Lv4};
    bool* flags[] = {&isLvl1, &isLvl2, &isLvl3, &isLvl4};
    for (size_t i = 0; i < 4; ++i) {
        std::vector<engine::Ref<Unlocker>>& list = *lists[i];
        if (list.size() < 2) {
            continue;
        }
        if (isMerge) {
            *flags[i] = true;
        }
        Merge1 = list[0];
        Merge2 = list[1];
        return;
    }
}

void UnlockManager::MoveMerge() {
    Unlocker* stays = Merge1.get();
    Unlocker* slides = Merge2.get();
    if (stays == nullptr || slides == nullptr) {
        // A panel destroyed mid-merge: nothing left to move.
        isMerge = false;
        isLvl1 = isLvl2 = isLvl3 = isLvl4 = false;
        return;
    }
    engine::Transform& moving = slides->transform();
    const engine::Vector3 target = stays->transform().position();
    engine::Vector3 position = moving.position();
    if (engine::Vector3::distance(position, target) > kMergeFinishDistance) {
        // A frame of 0.02 seconds covers 0.2 of the gap, so a gap of 1 shrinks to 0.8, then 0.64,
        // and falls below 0.1 on the eleventh step. The clamp keeps a frame longer than 0.1
        // seconds from overshooting.
        const float share = engine::clamp(engine::Time::delta() * kMergeApproachRate, 0.0f, 1.0f);
        position = position + (target - position) * share;
        moving.setPosition(position);
    }
    // Tested after the move, so the step that arrives also finishes.
    if (engine::Vector3::distance(moving.position(), target) <= kMergeFinishDistance) {
        FinishMerge();
    }
}

void UnlockManager::FinishMerge() {
    Unlocker& stays = *Merge1.get();
    Unlocker& slides = *Merge2.get();
    isMerge = false;
    // MergePanels has already raised LevelCount, so the old model is one index below: merging two
    // level 1 panels hides index 0 and shows index 1.
    stays.SetUpgradeActive(stays.LevelCount - 1, false);
    stays.SetUpgradeActive(stays.LevelCount, true);

    slides.isUnlock = false;
    slides.ShowUnlocked(false);
    slides.transform().setPosition(slides.BasePos);
    engine::Prefs::set(slides.UnlockKey(), slides.isUnlock ? 1 : 0);

    std::vector<engine::Ref<Unlocker>>* lists[] = {&UnlockedSoler, &UnlockedSoler_Lv2,
                                                   &UnlockedSoler_Lv3, &UnlockedSoler_Lv4,
                                                   &UnlockedSoler_Lv5};
    const bool flags[] = {isLvl1, isLvl2, isLvl3, isLvl4};
    for (size_t i = 0; i < 4; ++i) {
        if (!flags[i]) {
            continue;
        }
        // Needs Merge1 still set, so the pair is reset only after this loop. Index i + 1 stays in
        // range because the fifth list only receives panels.
        lists[i + 1]->push_back(Merge1);
        RemoveFirst(*lists[i], &stays);
        RemoveFirst(*lists[i], &slides);
    }
    Merge1.reset();
    Merge2.reset();
    isLvl1 = isLvl2 = isLvl3 = isLvl4 = false;
}

void UnlockManager::RemoveFirst(std::vector<engine::Ref<Unlocker>>& list, const Unlocker* slot) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == slot) {
            // Erasing invalidates the iterator, so the search must end here. The remaining panels
            // keep their order, which decides the next pair.
            list.erase(it);
            return;
        }
    }
}

// Refusing a call while isMerge is set keeps one merge from raising the level twice. Both panels
// stay in their old list until FinishMerge.
void UnlockManager::MergePanels() {
    Unlocker* stays = Merge1.get();
    Unlocker* slides = Merge2.get();
    if (stays == nullptr || slides == nullptr || isMerge) {
        return;
    }
    isMerge = true;
    stays->LevelCount = stays->LevelCount + 1;
    slides->LevelCount = 0;
    // Saved now, before the motion: an app closed mid-merge keeps the new levels.
    engine::Prefs::set(stays->LevelKey(), stays->LevelCount);
    engine::Prefs::set(slides->LevelKey(), slides->LevelCount);
}

void UnlockManager::UpgradeBtry() {
    for (const engine::Ref<Battery>& battery : btryList) {
        if (Battery* b = battery.get()) {
            b->BatteryCount = b->BatteryCount + 1;
        }
    }
}

void UnlockManager::DisablePlayer() {
    if (UiManager* ui = UiManager::Instance.get()) {
        ui->isIdle = false;
    }
    if (engine::SceneObject* player = Player.get()) {
        player->setActive(false);
    }
    if (engine::VirtualCamera* cam = PlayerCam.get()) {
        cam->setPriority(kPlayerCamDayPriority);
    }
}

void UnlockManager::EnablePlayer() {
    if (UiManager* ui = UiManager::Instance.get()) {
        ui->isIdle = true;
    }
    if (engine::SceneObject* player = Player.get()) {
        player->setActive(true);
    }
    if (engine::VirtualCamera* cam = PlayerCam.get()) {
        cam->setPriority(kPlayerCamNightPriority);
    }
    if (UiManager* ui = UiManager::Instance.get()) {
        ui->BPM = 0.0f;
    }
}

// Makes no check for duplicates: a slot added twice could be chosen as both halves of a pair.
void UnlockManager::AddToLevelList(Unlocker& slot) {
    if (std::vector<engine::Ref<Unlocker>>* list = LevelList(slot.LevelCount)) {
        list->push_back(&slot);
    }
}

std::vector<engine::Ref<Unlocker>>* UnlockManager::LevelList(int32_t levelIndex) {
    switch (levelIndex) {
        case 0:
            return &UnlockedSoler;
        case 1:
            return &UnlockedSoler_Lv2;
        case 2:
            return &UnlockedSoler_Lv3;
        case 3:
            return &UnlockedSoler_Lv4;
        case 4:
            return &UnlockedSoler_Lv5;
        default:
            return nullptr;
    }
}
