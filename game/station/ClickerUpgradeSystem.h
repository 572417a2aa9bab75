#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/station/IncrementType.h"
#include "game/station/MergeButton.h"
#include "game/station/UpgradeButton.h"

// The day-time upgrade panel. Button 0 unlocks the next solar slot, 1 upgrades the batteries,
// 2 raises the income per charge; the merge button merges the station's current pair. Each
// button's level is stored under its name + "UpLevel"; prices and shown values are worked out
// again from the level and the configured start values and rules.
//
// Prices and values saturate at the ends of their range (32-bit for prices and percentages,
// float for values) instead of wrapping. While the station merges, the unlock and merge
// buttons are not interactable and their clicks are refused, so nothing is charged for an
// unlock or a merge the station would refuse.
class ClickerUpgradeSystem : public engine::Component {
  public:
    static constexpr int kZoomPriority = 11;
    static constexpr int kZoomOffPriority = 0;
    // Game seconds the close-up stays on after a zoom.
    static constexpr double kZoomSeconds = 1.0;
    // Seconds the coin bar takes to count to the new total after a purchase.
    static constexpr float kCoinTextSeconds = 0.5f;
    static constexpr int32_t kVoltagePerUnlock = 5;
    static constexpr int32_t kVoltagePerMerge = 10;
    // Coins added to each battery charge tick by button 2.
    static constexpr int32_t kIncomePerUpgrade = 100;

    std::vector<UpgradeButton> allButton;
    bool isMergeButton = false;
    MergeButton merge;
    engine::Ref<engine::VirtualCamera> ZoomIn;

    void onStart() override;
    void onFrame() override;

    // Bound to the buttons in the scene.
    void TaskOnClick(int buttonNo);
    void MergeButtonClick();
    void PlayButtonAnimation(engine::Animation* _anim);

  private:
    friend class ClickerUpgradeSystemTestAccess;

    void SetupData();
    void SetupValue(int buttonNo);
    void SetupNextPrice(int buttonNo);
    // (_per / 100) x _price + _price in single precision, truncated toward zero; past the
    // 32-bit range it saturates.
    static int32_t FindPercent(float _price, float _per);
    static float SetPriceExpo(int32_t upgradeLvl, float _startPrice);
    static int32_t SetPriceExpo(int32_t upgradeLvl, int32_t _startPrice);
    static std::string SetAmount(int32_t _price);
    static std::string SetAmount(float _price);
    void ShowData();
    void CheckAllButtonToEnable();
    void ThisGameLogic(int buttonNo);
    void zoomout();
    void SetMergeButton();
    void SetupMergePrice();
    void CheckCanMerge();
    void MergeButtonLogic();

    // The price at `level` by one growth rule (shared by the upgrade and merge buttons).
    static int32_t PriceAt(int32_t level, int32_t startPrice, int32_t increment,
                           IncrementType type);
    // The shown value after `steps` purchases by the Simple, Double or Percent rule.
    static float ValueAfter(int32_t steps, float startValue, float increment, IncrementType type);
    void ZoomTo(engine::Transform& target);
    static bool AnySlotLocked();
    static bool StationMerging();
    static void SpendCoins(int32_t price);
};
