/*
 * Prices and shown values are derived from each button's stored level, so the level is all this
 * code saves. Start loads the levels, works out values and prices and fills the labels; after that
 * each frame only refreshes which buttons can be pressed. A purchase runs the chain in a fixed
 * order: apply the effect to the station, raise and save the level, pay the current price, then
 * derive the next one and redraw. The coin total belongs to UiManager and the station state to
 * UnlockManager, whose instance is looked up at each use and may be null.
 */
#include "game/station/ClickerUpgradeSystem.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Levels already saved are found only through this suffix; with another one they would read as 0.
constexpr const char* kLevelKeySuffix = "UpLevel";

// Callers add or multiply in 64 bits first, where 32-bit operands cannot overflow, and narrow
// here: 2147483647 + 5 comes back as 2147483647.
int32_t clampToInt(int64_t value) {
    if (value > kIntMax) {
        return kIntMax;
    }
    if (value < kIntMin) {
        return kIntMin;
    }
    return static_cast<int32_t>(value);
}

int32_t addSaturated(int32_t a, int32_t b) {
    return clampToInt(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

// A float sum that would overflow to an infinity stops at the largest finite value.
float addSaturated(float a, float b) {
    const float sum = a + b;
    // A NaN sum is not an infinity and passes through unchanged.
    if (std::isinf(sum)) {
        return std::copysign(kFloatMax, sum);
    }
    return sum;
}

// One left shift of a 32-bit price, stopping at the ends of the range instead of wrapping.
int32_t doubleSaturated(int32_t value) {
    return clampToInt(static_cast<int64_t>(value) * 2);
}

// Only the name tells keys apart, so two buttons with equal names, the merge button included,
// would share one stored level.
std::string levelKey(const std::string& name) {
    return name + kLevelKeySuffix;
}

}  // namespace

void ClickerUpgradeSystem::onStart() {
    // Prices and values must exist before ShowData formats them and before the button check
    // compares them with the coins.
    SetupData();
    ShowData();
    CheckAllButtonToEnable();
    if (isMergeButton) {
        SetMergeButton();
    }
}

void ClickerUpgradeSystem::onFrame() {
    // Coins and the station's state also change outside this panel, so checking only after a
    // purchase would leave the buttons out of date.
    CheckAllButtonToEnable();
    if (isMergeButton) {
        CheckCanMerge();
    }
}

// --- Levels, prices and values ------------------------------------------------------------

void ClickerUpgradeSystem::SetupData() {
    for (size_t i = 0; i < allButton.size(); ++i) {
        UpgradeButton& b = allButton[i];
        b.upgradeLevel = engine::Prefs::get(levelKey(b.name), 0);
        SetupValue(static_cast<int>(i));
        SetupNextPrice(static_cast<int>(i));
    }
}

void ClickerUpgradeSystem::SetupValue(int buttonNo) {
    UpgradeButton& b = allButton[static_cast<size_t>(buttonNo)];
    const int32_t level = b.upgradeLevel;
    // These defaults stand for a negative level and for a rule outside the enum, which matches no
    // case below.
    b.valueCur = b.startValue;
    b.valueNext = b.startValue;
    switch (b.incValueType) {
        case IncrementType::Simple:
        case IncrementType::Double:
        case IncrementType::Percent:
            if (level < 0) {
                return;
            }
            // The next value is one more step from the current one, exactly as if it were
            // stepped level + 1 times from the start.
            b.valueCur = ValueAfter(level, b.startValue, b.valueIncrement, b.incValueType);
            b.valueNext = ValueAfter(1, b.valueCur, b.valueIncrement, b.incValueType);
            return;
        case IncrementType::Exponential:
            // The ladder is read by level, with the current value one rung behind the next: from a
            // start of 0, level 2 shows 100 now and 200 next. At level 0 both are the start value,
            // because rungs at or below 0 return it.
            b.valueNext = SetPriceExpo(level, b.startValue);
            b.valueCur = SetPriceExpo(level - 1, b.startValue);
            return;
    }
}

float ClickerUpgradeSystem::ValueAfter(int32_t steps, float startValue, float increment,
                                       IncrementType type) {
    float value = startValue;
    for (int32_t i = 0; i < steps; ++i) {
        float stepped = value;
        switch (type) {
            case IncrementType::Simple:
                stepped = addSaturated(value, increment);
                break;
            case IncrementType::Double:
                stepped = addSaturated(value, value);
                break;
            case IncrementType::Percent:
                // FindPercent returns a whole number, so the fraction is lost at each step: 10.5
                // raised by 10 percent becomes 11, not 11.55.
                stepped = static_cast<float>(FindPercent(value, increment));
                break;
            // A rung depends on the level, not on the value before it, so it cannot be stepped
            // here; SetupValue handles this rule without calling ValueAfter.
            case IncrementType::Exponential:
                return value;
        }
        // A step that changes nothing (saturated, absorbed, zero) never will again, so a
        // large stored level does not spin here.
        if (stepped == value) {
            return value;
        }
        value = stepped;
    }
    return value;
}

// Must run after each change of upgradeLevel, or the next click would charge the old price again.
void ClickerUpgradeSystem::SetupNextPrice(int buttonNo) {
    UpgradeButton& b = allButton[static_cast<size_t>(buttonNo)];
    b.price = PriceAt(b.upgradeLevel, b.startPrice, b.priceIncrement, b.incPriceType);
}

int32_t ClickerUpgradeSystem::PriceAt(int32_t level, int32_t startPrice, int32_t increment,
                                      IncrementType type) {
    if (level < 1) {
        return startPrice;
    }
    switch (type) {
        case IncrementType::Simple:
            // The 64-bit sum is exact before it is clamped. From 100 with an increment of 50,
            // level 3 costs 100 + 3 x 50 = 250.
            return clampToInt(static_cast<int64_t>(startPrice) +
                              static_cast<int64_t>(level) * static_cast<int64_t>(increment));
        case IncrementType::Double: {
            int32_t price = startPrice;
            // A price of 50 at level 3 becomes 400. Zero and a saturated price both double to
            // themselves and end the loop, so even a huge stored level takes at most 32 rounds.
            for (int32_t i = 0; i < level && price != 0; ++i) {
                const int32_t doubled = doubleSaturated(price);
                if (doubled == price) {
                    break;
                }
                price = doubled;
            }
            return price;
        }
        case IncrementType::Percent: {
            // Each raise starts from the truncated price of the one before: 100 at 15 percent
            // costs 115, 132 and 151 at levels 1 to 3.
            int32_t price = startPrice;
            for (int32_t i = 0; i < level; ++i) {
                const int32_t raised =
                    FindPercent(static_cast<float>(price), static_cast<float>(increment));
                // A raise worth less than one coin truncates back to the same price, so 5 at 10
                // percent stays 5 and more rounds would change nothing.
                if (raised == price) {
                    break;
                }
                price = raised;
            }
            return price;
        }
        case IncrementType::Exponential:
            return SetPriceExpo(level, startPrice);
    }
    // Reached only by a rule outside the enum.
    return startPrice;
}

int32_t ClickerUpgradeSystem::FindPercent(float _price, float _per) {
    const float raised = (_per / 100.0f) * _price + _price;
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast.
    if (std::isnan(raised)) {
        return 0;
    }
    // 2^31 is the first float past the range; every float below it truncates into range.
    if (raised >= 2147483648.0f) {
        return kIntMax;
    }
    // The test is strict because -2^31 itself fits in 32 bits, unlike +2^31 above.
    if (raised < -2147483648.0f) {
        return kIntMin;
    }
    return static_cast<int32_t>(raised);
}

// From a start of 0, levels 1 to 5 give 100, 200, 500, 800 and 1300. The first loop climbs to 300
// at most; from level 3 on, the second loop adds the two latest numbers, first 300 + 200.
float ClickerUpgradeSystem::SetPriceExpo(int32_t upgradeLvl, float _startPrice) {
    if (upgradeLvl <= 0) {
        return _startPrice;
    }
    float s = _startPrice;
    // Stays 0 when the climb ends below 300, which at level 3 and above takes a negative start.
    float prev = 0.0f;
    for (int32_t i = 0; i < upgradeLvl; ++i) {
        s = addSaturated(s, 100.0f);
        if (s >= 300.0f) {
            // Whatever overshoots is pulled back, so growth starts from the same pair 200 and 300
            // for different starts: 250 gives 300 at level 1, not 350.
            s = 300.0f;
            prev = 200.0f;
            break;
        }
    }
    // Levels 1 and 2 end on the climb, so the loop below runs at least once for the rest.
    if (upgradeLvl < 3) {
        return s;
    }
    for (int32_t i = 0; i < upgradeLvl - 2; ++i) {
        const float next = addSaturated(s, prev);
        // An unchanged next is not enough to stop: with prev at 0 the first step repeats s, but
        // the following one adds s to itself.
        if (next == s && prev == s) {
            break;  // a fixed pair (both saturated, or both 0) stays put
        }
        prev = s;
        s = next;
    }
    return s;
}

// The same rungs and limits as the float ladder, with sums clamped to 32 bits; the type of the
// start argument picks the overload.
int32_t ClickerUpgradeSystem::SetPriceExpo(int32_t upgradeLvl, int32_t _startPrice) {
    if (upgradeLvl <= 0) {
        return _startPrice;
    }
    int32_t s = _startPrice;
    int32_t prev = 0;
    for (int32_t i = 0; i < upgradeLvl; ++i) {
        s = addSaturated(s, 100);
        if (s >= 300) {
            s = 300;
            prev = 200;
            break;
        }
    }
    if (upgradeLvl < 3) {
        return s;
    }
    for (int32_t i = 0; i < upgradeLvl - 2; ++i) {
        const int32_t next = addSaturated(s, prev);
        // Once both numbers stand at the 32-bit limit the result is final, and a large level need
        // not be counted out.
        if (next == s && prev == s) {
            break;
        }
        prev = s;
        s = next;
    }
    return s;
}

std::string ClickerUpgradeSystem::SetAmount(int32_t _price) {
    return NumberText::Thousands(_price);
}

std::string ClickerUpgradeSystem::SetAmount(float _price) {
    return NumberText::Thousands(_price);
}

// Covers the upgrade buttons only; the merge price has its own label, written by SetupMergePrice.
void ClickerUpgradeSystem::ShowData() {
    for (const UpgradeButton& b : allButton) {
        if (engine::Label* label = b.valueCurTxt.get()) {
            // Rounding touches only the text; valueCur keeps its full precision.
            label->setText(SetAmount(NumberText::RoundTenths(b.valueCur)));
        }
        if (engine::Label* label = b.valueNextTxt.get()) {
            label->setText(SetAmount(NumberText::RoundTenths(b.valueNext)));
        }
        if (engine::Label* label = b.priceTxt.get()) {
            label->setText(SetAmount(b.price));
        }
    }
}

// --- Buttons ------------------------------------------------------------------------------

void ClickerUpgradeSystem::CheckAllButtonToEnable() {
    for (size_t i = 0; i < allButton.size(); ++i) {
        const UpgradeButton& b = allButton[i];
        engine::Button* button = b.button.get();
        if (button == nullptr) {
            continue;
        }
        bool affordable = UiManager::TotalCoins() >= b.price;
        // The unlock also needs a locked slot and a station at rest. The coin test stands first,
        // so the slots are scanned only when the price can be paid.
        if (i == 0) {
            affordable = affordable && AnySlotLocked() && !StationMerging();
        }
        button->interactable = affordable;
    }
}

// Empty entries are skipped, and without a station the answer is false, which keeps the unlock
// button off.
bool ClickerUpgradeSystem::AnySlotLocked() {
    const UnlockManager* manager = UnlockManager::Instance.get();
    if (manager == nullptr) {
        return false;
    }
    for (const engine::Ref<Unlocker>& entry : manager->AvilableSlots) {
        const Unlocker* slot = entry.get();
        if (slot != nullptr && !slot->isUnlock) {
            return true;
        }
    }
    return false;
}

bool ClickerUpgradeSystem::StationMerging() {
    const UnlockManager* manager = UnlockManager::Instance.get();
    return manager != nullptr && manager->isMerge;
}

void ClickerUpgradeSystem::SpendCoins(int32_t price) {
    const int32_t left =
        clampToInt(static_cast<int64_t>(UiManager::TotalCoins()) - static_cast<int64_t>(price));
    // The total is stored before the label starts counting, because the label call reads it back
    // as its target. Without a UiManager the coins are still taken.
    UiManager::SetTotalCoins(left);
    if (UiManager* ui = UiManager::Instance.get()) {
        ui->SetCoinTextPlayArea(UiManager::TotalCoins(), kCoinTextSeconds);
    }
}

void ClickerUpgradeSystem::TaskOnClick(int buttonNo) {
    engine::Log::info("Clicked: " + NumberText::Decimal(buttonNo));
    if (buttonNo < 0 || static_cast<size_t>(buttonNo) >= allButton.size()) {
        return;  // a scene binding past the list: nothing to buy
    }
    if (buttonNo == 0 && StationMerging()) {
        return;  // the station would refuse the unlock; charge nothing for it
    }
    UpgradeButton& b = allButton[static_cast<size_t>(buttonNo)];
    b.valueCur = b.valueNext;
    ThisGameLogic(buttonNo);
    b.upgradeLevel = addSaturated(b.upgradeLevel, 1);
    engine::Prefs::set(levelKey(b.name), b.upgradeLevel);
    // The price must be paid before SetupNextPrice replaces it. With a start of 100 and a Simple
    // increment of 50, a click at level 1 pays 150 and leaves 200 as the next price.
    SpendCoins(b.price);
    SetupValue(buttonNo);
    SetupNextPrice(buttonNo);
    ShowData();
    // Spending may have put other buttons out of reach; this turns them off now instead of at the
    // next frame.
    CheckAllButtonToEnable();
}

// The effect is chosen by position in allButton, so reordering that list changes what each button
// buys.
void ClickerUpgradeSystem::ThisGameLogic(int buttonNo) {
    UnlockManager* manager = UnlockManager::Instance.get();
    if (manager == nullptr) {
        return;
    }
    switch (buttonNo) {
        case 0:
            for (const engine::Ref<Unlocker>& entry : manager->AvilableSlots) {
                Unlocker* slot = entry.get();
                if (slot == nullptr || slot->isUnlock) {
                    continue;
                }
                slot->OnUnlock();
                ZoomTo(slot->transform());
                // Only the first locked slot in list order is unlocked. This leaves the loop, not
                // the switch, so the voltage line after it still runs.
                break;
            }
            manager->VoltageValue = addSaturated(manager->VoltageValue, kVoltagePerUnlock);
            return;
        case 1:
            manager->UpgradeBtry();
            return;
        case 2:
            manager->MoneyValue = addSaturated(manager->MoneyValue, kIncomePerUpgrade);
            return;
        // Further buttons have no effect on the station; their level, price and shown values still
        // advance.
        default:
            return;
    }
}

void ClickerUpgradeSystem::ZoomTo(engine::Transform& target) {
    engine::VirtualCamera* camera = ZoomIn.get();
    if (camera == nullptr) {
        return;
    }
    camera->setPriority(kZoomPriority);
    // zoomout lowers only the priority, so the camera keeps this target until the next zoom.
    camera->follow = &target;
    camera->lookAt = &target;
    // Not cancelled by a second zoom: the first close-up still ends one second after it began.
    invokeAfter("zoomout", kZoomSeconds, [this] { zoomout(); });
}

void ClickerUpgradeSystem::zoomout() {
    // The handle is read again because this runs a second after the zoom, when the camera may be
    // gone.
    if (engine::VirtualCamera* camera = ZoomIn.get()) {
        camera->setPriority(kZoomOffPriority);
    }
}

void ClickerUpgradeSystem::PlayButtonAnimation(engine::Animation* _anim) {
    if (_anim != nullptr) {
        _anim->play();
    }
}

// --- Merge button -------------------------------------------------------------------------

void ClickerUpgradeSystem::SetMergeButton() {
    merge.upgradeLevel = engine::Prefs::get(levelKey(merge.name), 0);
    SetupMergePrice();
}

void ClickerUpgradeSystem::SetupMergePrice() {
    merge.price =
        PriceAt(merge.upgradeLevel, merge.startPrice, merge.priceIncrement, merge.incPriceType);
    if (engine::Label* label = merge.priceTxt.get()) {
        label->setText(NumberText::Decimal(merge.price));
    }
}

void ClickerUpgradeSystem::CheckCanMerge() {
    const UnlockManager* manager = UnlockManager::Instance.get();
    const bool paired =
        manager != nullptr && manager->Merge1.get() != nullptr && manager->Merge2.get() != nullptr;
    engine::SceneObject* shown = merge.mergeButtonGO.get();
    // Without a pair the whole object is hidden and its button left as it was; the flag is set
    // again once a pair shows it.
    if (!paired) {
        if (shown != nullptr) {
            shown->setActive(false);
        }
        return;
    }
    if (shown != nullptr) {
        shown->setActive(true);
    }
    if (engine::Button* button = merge.button.get()) {
        // The manager is known to exist here, since paired is false without one. A pair that is
        // too dear or already merging leaves the button visible but not interactable.
        button->interactable = UiManager::TotalCoins() >= merge.price && !manager->isMerge;
    }
}

void ClickerUpgradeSystem::MergeButtonLogic() {
    CheckCanMerge();
}

void ClickerUpgradeSystem::MergeButtonClick() {
    engine::Log::info("Merge Clicked: ");
    UnlockManager* manager = UnlockManager::Instance.get();
    // Refused whenever the station would refuse the merge (no pair, or one still moving), so
    // a merge is never charged without happening.
    if (manager == nullptr || manager->isMerge || manager->Merge1.get() == nullptr ||
        manager->Merge2.get() == nullptr) {
        return;
    }
    manager->MergePanels();
    manager->VoltageValue = addSaturated(manager->VoltageValue, kVoltagePerMerge);
    // Merge1 is fetched again after the merge call, and the close-up is skipped if it is now
    // empty.
    if (Unlocker* stays = manager->Merge1.get()) {
        ZoomTo(stays->transform());
    }
    merge.upgradeLevel = addSaturated(merge.upgradeLevel, 1);
    engine::Prefs::set(levelKey(merge.name), merge.upgradeLevel);
    // As with the upgrades, pay first: SetupMergePrice overwrites merge.price.
    SpendCoins(merge.price);
    SetupMergePrice();
    ShowData();
    // Refreshes the upgrade buttons only; the merge button follows at the next frame's
    // CheckCanMerge.
    CheckAllButtonToEnable();
}
