#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "game/station/Unlocker.h"

class Battery;

// The station manager (one instance): names the slots, keeps the five level lists, chooses
// and runs merges, shows and saves the two counters (income per charge, voltage), raises the
// batteries' level and hides or shows the character for the day and night clock.
//
// A merge: MergePanels raises Merge1's level and resets Merge2's, and saves both at once;
// the frame steps that follow slide Merge2 onto Merge1 and, in the frame step that brings
// them within kMergeFinishDistance, relock Merge2 and move Merge1 up a list. While a merge
// moves, MergePanels and Unlocker::OnUnlock refuse, so the pair cannot change under it.
class UnlockManager : public engine::Component {
  public:
    static constexpr float kMergeFinishDistance = 0.1f;
    // Share of the remaining distance covered per second of game time (clamped to all of it).
    static constexpr float kMergeApproachRate = 10.0f;
    static constexpr int kPlayerCamDayPriority = 0;
    static constexpr int kPlayerCamNightPriority = 12;
    static constexpr const char* kIncomeUnit = "/秒";
    static constexpr const char* kVoltageUnit = "伏/秒";

    static inline engine::Ref<UnlockManager> Instance;

    // Every slot, in unlock order.
    std::vector<engine::Ref<Unlocker>> AvilableSlots;
    // Unlocked panels by level (1 to 5), oldest first; the merge pair comes from the front.
    std::vector<engine::Ref<Unlocker>> UnlockedSoler;
    std::vector<engine::Ref<Unlocker>> UnlockedSoler_Lv2;
    std::vector<engine::Ref<Unlocker>> UnlockedSoler_Lv3;
    std::vector<engine::Ref<Unlocker>> UnlockedSoler_Lv4;
    std::vector<engine::Ref<Unlocker>> UnlockedSoler_Lv5;
    // The panel that stays and rises a level, and the one that slides onto it.
    engine::Ref<Unlocker> Merge1;
    engine::Ref<Unlocker> Merge2;
    int32_t UnlockCount = 0;
    bool isMerge = false;
    engine::Ref<engine::SceneObject> Btry;
    engine::Ref<engine::SceneObject> Player;
    engine::Ref<engine::VirtualCamera> PlayerCam;
    engine::Ref<engine::SceneObject> MoneyObj;
    engine::Ref<engine::Transform> MoneyParent;
    // Coins paid per battery charge tick.
    int32_t MoneyValue = 0;
    engine::Ref<engine::Label> Income;
    engine::Ref<engine::Label> Voltage;
    int32_t VoltageValue = 0;
    std::vector<engine::Ref<Battery>> btryList;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Starts a merge of the current pair. Ignored without a pair and while a merge moves.
    void MergePanels();
    // Raises the level of every battery in btryList by one, in list order, without a bound.
    void UpgradeBtry();
    // Day: character hidden, taps counted, follow camera released.
    void DisablePlayer();
    // Night: character shown and followed, taps not counted, tempo reset.
    void EnablePlayer();

    // Appends a slot to the list of its level index; other indices join no list.
    void AddToLevelList(Unlocker& slot);
    // The list of a level index 0 to 4, or nullptr.
    std::vector<engine::Ref<Unlocker>>* LevelList(int32_t levelIndex);

  private:
    friend class UnlockManagerTestAccess;

    void ShowCounters();
    void ChoosePair();
    void MoveMerge();
    void FinishMerge();
    static void RemoveFirst(std::vector<engine::Ref<Unlocker>>& list, const Unlocker* slot);

    // Which level list (1 to 4) the running merge draws from; isLvl5 is never set, level 5
    // panels do not merge.
    bool isLvl1 = false;
    bool isLvl2 = false;
    bool isLvl3 = false;
    bool isLvl4 = false;
    bool isLvl5 = false;

    // Reused counter texts, so the per-frame rebuild does not reach the heap.
    std::string incomeText_;
    std::string voltageText_;
};
