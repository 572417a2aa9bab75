/*
 * Checks the station's upgrade panel in two stages: first its price, value and text rules as bare
 * tables, then a live panel in a built scene. The rule tests go through an access class and need
 * no scene. The panel tests share a fixture that wires three upgrade buttons and a merge button to
 * a station, clicks them, and reads back coins, labels, stored levels and camera state. A click
 * takes effect at once, while button availability is refreshed by a frame step, so tests step
 * after changing coins or slots and before reading it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "GameRig.h"
#include "StationScene.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"
#include "game/grid/Battery.h"
#include "game/station/ClickerUpgradeSystem.h"

using stationtest::StationScene;

// Reaches the panel's private number rules, so the ladders can be checked as tables.
class ClickerUpgradeSystemTestAccess {
  public:
    // Takes the level first and returns the price asked at that level; level 0 gives `start` back
    // unchanged for every rule in the tables below.
    static int32_t priceAt(int32_t level, int32_t start, int32_t increment, IncrementType type) {
        return ClickerUpgradeSystem::PriceAt(level, start, increment, type);
    }
    static int32_t findPercent(float price, float per) {
        return ClickerUpgradeSystem::FindPercent(price, per);
    }
    static float expo(int32_t level, float start) {
        return ClickerUpgradeSystem::SetPriceExpo(level, start);
    }
    // The two overloads mirror the panel's own, so the argument type picks the path: below 1000
    // the float form can show a tenth (12.2 gives "12.2"), the integer form has none to show.
    static std::string amount(int32_t price) { return ClickerUpgradeSystem::SetAmount(price); }
    static std::string amount(float value) { return ClickerUpgradeSystem::SetAmount(value); }
    // The shown values at `level` of a lone button configured with the rule.
    static std::pair<float, float> values(int32_t level, float start, float increment,
                                          IncrementType type) {
        // A panel built outside any scene is enough here, because the button carries just the rule
        // fields and no labels.
        ClickerUpgradeSystem panel;
        UpgradeButton b;
        b.startValue = start;
        b.valueIncrement = increment;
        b.incValueType = type;
        b.upgradeLevel = level;
        // The list holds a copy of `b`, so the results must be read from `allButton[0]` after
        // SetupValue; `b` itself stays as configured.
        panel.allButton.push_back(b);
        panel.SetupValue(0);
        return {panel.allButton[0].valueCur, panel.allButton[0].valueNext};
    }
};

using Access = ClickerUpgradeSystemTestAccess;

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// --- Number rules ----------------------------------------------------------------------------

struct LadderCase {
    const char* label;
    IncrementType type;
    int32_t start;
    int32_t increment;
    // The index is the level, so the first entry is the start price and each later one is the
    // price after one more purchase.
    std::vector<int32_t> pricesFromLevel0;
};

// Walks each ladder from level 0 upwards, so a wrong step shows up at the first level it affects.
// The double row carries an increment of 7 and the first exponential row 999 to show that these
// rules ignore it.
TEST(UpgradePriceRules, LaddersGivePricesLevelByLevel) {
    // Percent prices are cut to whole numbers at each level and the cut value feeds the next: 146
    // plus 10 percent is 160.6, kept as 160. Compounding without the cuts would give 161 at level
    // 5. From 1300 on, the row starting at 50 adds the two prices before it: 500 + 800, then 800 +
    // 1300. A rule value outside the known ones leaves the start price at every level.
    const LadderCase cases[] = {
        {"simple", IncrementType::Simple, 100, 50, {100, 150, 200, 250}},
        {"double", IncrementType::Double, 100, 7, {100, 200, 400, 800, 1600}},
        {"percent", IncrementType::Percent, 100, 10, {100, 110, 121, 133, 146, 160, 176, 193}},
        {"expo 50",
         IncrementType::Exponential,
         50,
         999,
         {50, 150, 250, 500, 800, 1300, 2100, 3400, 5500}},
        {"expo 250", IncrementType::Exponential, 250, 0, {250, 300, 300, 500, 800}},
        // Never reaching the cap: the pair starts with 0, so s is kept once, then doubled.
        {"expo far below", IncrementType::Exponential, -1000, 0, {-1000, -900, -800, -700, -1200}},
        {"other rule", static_cast<IncrementType>(7), 100, 50, {100, 100, 100}},
    };
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (size_t level = 0; level < c.pricesFromLevel0.size(); ++level) {
            EXPECT_EQ(Access::priceAt(static_cast<int32_t>(level), c.start, c.increment, c.type),
                      c.pricesFromLevel0[level])
                << "level " << level;
        }
    }
}

// A wrapped price would turn negative and make an upgrade affordable to anyone, so results past 32
// bits must stick at the nearest end.
TEST(UpgradePriceRules, PricesSaturateAtTheEndsOfTheRangeInsteadOfWrapping) {
    struct Case {
        const char* label;
        IncrementType type;
        int32_t start;
        int32_t increment;
        int32_t level;
        int32_t expected;
    };
    // The double rows sit around the limit: 2^30 doubled is 2^31, one more than the maximum. The
    // negative row needs level 2, since one doubling gives exactly -2^31, which still fits, and
    // the second gives -2^32.
    const Case cases[] = {
        {"simple", IncrementType::Simple, kIntMax - 10, 100, 1, kIntMax},
        {"simple down", IncrementType::Simple, kIntMin + 10, -100, 1, kIntMin},
        {"double past 2^31", IncrementType::Double, 1 << 30, 0, 1, kIntMax},
        {"double many", IncrementType::Double, 3, 0, 64, kIntMax},
        {"double negative", IncrementType::Double, -(1 << 30), 0, 2, kIntMin},
        {"percent", IncrementType::Percent, 2000000000, 50, 1, kIntMax},
        {"expo", IncrementType::Exponential, 50, 0, 60, kIntMax},
        // A stored level far past any play session must not spin for long.
        {"expo huge level", IncrementType::Exponential, 50, 0, kIntMax, kIntMax},
        {"percent huge level", IncrementType::Percent, 100, 10, kIntMax, kIntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Access::priceAt(c.level, c.start, c.increment, c.type), c.expected);
    }
}

// Covers the single step behind the percent ladder: price plus `per` percent of it, with the
// fraction dropped. A negative percentage lowers the price, so 100 at -50 gives 50.
TEST(UpgradePriceRules, FindPercentTruncatesTowardZeroAndSaturates) {
    struct Case {
        float price;
        float per;
        int32_t expected;
    };
    // The last two rows leave the 32-bit range on either side: 2.0e9 plus half is 3.0e9, above the
    // maximum of about 2.147e9.
    const Case cases[] = {
        {133.0f, 10.0f, 146},  // 146.3
        {160.0f, 10.0f, 176},  // 176.0 (0.1f x 160 is a hair above 16)
        {15.0f, 50.0f, 22},    // 22.5
        {-15.0f, 50.0f, -22},  // -22.5: toward zero, not down
        {100.0f, -50.0f, 50}, {2.0e9f, 50.0f, kIntMax}, {-2.0e9f, 50.0f, kIntMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Access::findPercent(c.price, c.per), c.expected) << c.price << " " << c.per;
    }
}

// Checks the current and next value as a pair, so that buying one level turns the shown next value
// into the current one: percent goes 10 to 15, 15 to 22, then 22 to 33.
TEST(UpgradePriceRules, ShownValuesAreOnePurchaseApart) {
    struct Case {
        const char* label;
        IncrementType type;
        float start;
        float increment;
        int32_t level;
        float cur;
        float next;
    };
    // Exponential values trail the exponential prices by one level: at level 3 the value is 250
    // while the price is already 500, and level 0 shows 50 twice. A negative level shows the start
    // value on both sides. Percent goes through the 32-bit step, so 3.0e9 stops at the integer
    // maximum, which as a float is 2147483648; the simple and double rules run up to the float
    // maximum instead.
    const Case cases[] = {
        {"simple level 0", IncrementType::Simple, 1.5f, 0.25f, 0, 1.5f, 1.75f},
        {"simple level 3", IncrementType::Simple, 1.5f, 0.25f, 3, 2.25f, 2.5f},
        {"double", IncrementType::Double, 1.5f, 9.0f, 2, 6.0f, 12.0f},
        {"percent level 0", IncrementType::Percent, 10.0f, 50.0f, 0, 10.0f, 15.0f},
        {"percent level 1", IncrementType::Percent, 10.0f, 50.0f, 1, 15.0f, 22.0f},
        {"percent level 2", IncrementType::Percent, 10.0f, 50.0f, 2, 22.0f, 33.0f},
        {"expo level 0", IncrementType::Exponential, 50.0f, 0.0f, 0, 50.0f, 50.0f},
        {"expo level 1", IncrementType::Exponential, 50.0f, 0.0f, 1, 50.0f, 150.0f},
        {"expo level 3", IncrementType::Exponential, 50.0f, 0.0f, 3, 250.0f, 500.0f},
        {"negative level", IncrementType::Simple, 1.5f, 0.25f, -2, 1.5f, 1.5f},
        {"double saturates", IncrementType::Double, 3.0e38f, 0.0f, 1, kFloatMax, kFloatMax},
        {"simple saturates", IncrementType::Simple, 3.0e38f, 3.0e38f, 0, 3.0e38f, kFloatMax},
        {"percent saturates at 32 bits", IncrementType::Percent, 2.0e9f, 50.0f, 0, 2.0e9f,
         2147483648.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Exact comparison is fine below because these expected values are either exactly
        // representable or the saturation limit itself.
        const auto [cur, next] = Access::values(c.level, c.start, c.increment, c.type);
        EXPECT_EQ(cur, c.cur);
        EXPECT_EQ(next, c.next);
    }
    // Two hundred levels grow far past what a float can hold, so the result must be the largest
    // finite value and not infinity.
    EXPECT_EQ(Access::expo(200, 50.0f), kFloatMax);
}

TEST(UpgradeNumberText, ThousandsFormAndTenths) {
    struct IntCase {
        int32_t value;
        const char* text;
    };
    // From 1000 up the text has two decimals that are cut, not rounded: 1005 gives "1.00k" and
    // 99999 gives "99.99k", never "100.00k". Negative numbers keep their plain form whatever their
    // size.
    const IntCase ints[] = {
        {999, "999"},      {-5000, "-5000"},      {1000, "1.00k"},
        {1005, "1.00k"},   {1050, "1.05k"},       {1234, "1.23k"},
        {99999, "99.99k"}, {1000000, "1000.00k"}, {kIntMax, "2147483.64k"},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(Access::amount(c.value), c.text);
    }
    struct FloatCase {
        float value;
        const char* text;
    };
    const FloatCase floats[] = {
        {12.2f, "12.2"},    {3.0f, "3"},         {0.5f, "0.5"},
        {999.5f, "999.5"},  {-1500.0f, "-1500"}, {1000.0f, "1.00k"},
        {1005.5f, "1.00k"}, {1234.9f, "1.23k"},  {1.5e9f, "1500000.00k"},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(Access::amount(c.value), c.text) << c.value;
    }
    // The full text of so large a number is not pinned down; the suffix alone shows that the
    // formatter copes with it and still picks the thousands form.
    EXPECT_EQ(Access::amount(kFloatMax).back(), 'k');
    // What ShowData writes: the value to tenths, halves to even, in at most seven digits.
    const FloatCase tenths[] = {
        {2.25f, "2.2"}, {2.75f, "2.8"}, {6.15f, "6.2"}, {0.05f, "0"}, {1234.56f, "1.23k"},
    };
    // Rounding comes before formatting, the reverse of the cut in the thousands form: 2.75 becomes
    // 27.5 tenths, then 28, shown as "2.8". For 1234.56 the rounded 1234.6 is then cut to "1.23k".
    for (const FloatCase& c : tenths) {
        EXPECT_EQ(Access::amount(NumberText::RoundTenths(c.value)), c.text) << c.value;
    }
    EXPECT_EQ(NumberText::RoundTenths(kFloatMax), kFloatMax);  // x 10 would overflow
}

// --- The panel in a running station ----------------------------------------------------------

constexpr int32_t kUnlockPrice = 100;  // Simple +50
// The battery price is the lowest of the four, which lets a coin count of 99 afford the battery
// but neither the unlock nor the income upgrade.
constexpr int32_t kBatteryPrice = 50;  // Exponential
constexpr int32_t kIncomePrice = 100;  // Percent 10
constexpr int32_t kMergePrice = 500;   // Double

// Borrowed pointers to the components of one button in the current scene. They go stale when the
// scene is loaded again, so `build` refills the whole list.
struct ButtonParts {
    engine::Button* button = nullptr;
    engine::Label* cur = nullptr;
    engine::Label* next = nullptr;
    engine::Label* price = nullptr;
};

// Builds the same panel for each test, varying just the number of slots. Button order matters:
// index 0 unlocks slots, 1 adds batteries and 2 raises income, and the tests address them by these
// numbers.
class UpgradePanelTest : public ::testing::Test {
  protected:
    // May be called twice in one test to act as a restart, because `build` sets every scene
    // pointer of the fixture anew. The step afterwards gives the panel a frame to set itself up
    // before anything is read.
    void load(int slotCount) {
        rig.load([this, slotCount](engine::Scene& s) { build(s, slotCount); });
        rig.step();
    }

    void build(engine::Scene& s, int slotCount) {
        // The station comes first, since its manager must exist before the battery can join the
        // manager's list.
        station.build(s, slotCount);
        battery = &s.createObject("battery").addComponent<Battery>();
        // Each build starts with one battery, which is how the restart test can tell that a
        // restored level does not hand the batteries out again.
        battery->BatteryCount = 1;
        station.manager->btryList.push_back(battery);
        engine::SceneObject& panelObject = s.createObject("panel");
        panel = &panelObject.addComponent<ClickerUpgradeSystem>();
        zoom = &s.createObject("zoom").addComponent<engine::VirtualCamera>();
        // A known starting priority, so the fresh-install test can show that loading alone
        // triggers no close-up.
        zoom->setPriority(0);
        panel->ZoomIn = zoom;
        // Without this, a second load would append new entries after the stale ones, and
        // `parts[0]` would still point into the previous scene.
        parts.clear();
        addButton(s, "Unlock", IncrementType::Simple, 1.5f, 0.25f, kUnlockPrice, 50,
                  IncrementType::Simple);
        addButton(s, "Battery", IncrementType::Exponential, 50.0f, 0.0f, kBatteryPrice, 0,
                  IncrementType::Exponential);
        addButton(s, "Income", IncrementType::Percent, 10.0f, 50.0f, kIncomePrice, 10,
                  IncrementType::Percent);
        // The merge upgrade lives in its own record, outside `allButton`. Its object is kept
        // besides the button because the panel hides the whole object when no pair exists, and
        // merely disables the button when a merge is under way.
        panel->isMergeButton = true;
        mergeObject = &s.createObject("mergeButton");
        mergeButton = &mergeObject->addComponent<engine::Button>();
        mergePrice = &s.createObject("mergePrice").addComponent<engine::Label>();
        panel->merge.mergeButtonGO = mergeObject;
        panel->merge.button = mergeButton;
        panel->merge.priceTxt = mergePrice;
        panel->merge.startPrice = kMergePrice;
        panel->merge.incPriceType = IncrementType::Double;
        mergeButton->onClick.add([this] { panel->MergeButtonClick(); });
    }

    // Adds one upgrade to the panel and its widgets to `parts` in the same call, which keeps both
    // lists aligned: entry i of each describes the same button.
    void addButton(engine::Scene& s, const char* name, IncrementType valueType, float startValue,
                   float valueIncrement, int32_t startPrice, int32_t priceIncrement,
                   IncrementType priceType) {
        UpgradeButton b;
        b.name = name;
        b.startValue = startValue;
        b.valueIncrement = valueIncrement;
        b.incValueType = valueType;
        b.startPrice = startPrice;
        b.priceIncrement = priceIncrement;
        b.incPriceType = priceType;
        ButtonParts p;
        const std::string base = name;
        p.button = &s.createObject(base + "Button").addComponent<engine::Button>();
        p.cur = &s.createObject(base + "Cur").addComponent<engine::Label>();
        p.next = &s.createObject(base + "Next").addComponent<engine::Label>();
        p.price = &s.createObject(base + "Price").addComponent<engine::Label>();
        b.button = p.button;
        b.valueCurTxt = p.cur;
        b.valueNextTxt = p.next;
        b.priceTxt = p.price;
        // Read before the push, so it equals the position the new entry is about to take.
        const int index = static_cast<int>(panel->allButton.size());
        // Captures the index and not a reference to the entry, because later additions may
        // reallocate `allButton`. The panel pointer is looked up at click time through the
        // fixture.
        p.button->onClick.add([this, index] { panel->TaskOnClick(index); });
        panel->allButton.push_back(b);
        parts.push_back(p);
    }

    // The reference stays valid until another button is added or the scene is loaded again.
    UpgradeButton& button(int i) { return panel->allButton[static_cast<size_t>(i)]; }
    // Returns current value, next value and price in that order, so one comparison covers all a
    // player reads on a button.
    std::vector<std::string> texts(int i) {
        const ButtonParts& p = parts[static_cast<size_t>(i)];
        return {p.cur->text(), p.next->text(), p.price->text()};
    }
    // Unlocks slots one by one through the unlock button, with coins enough.
    void buyUnlocks(int count) {
        // The frame after each click lets the panel refresh its buttons before the next purchase.
        // The price climbs by 50 each time, so two unlocks cost 100 + 150.
        for (int i = 0; i < count; ++i) {
            parts[0].button->click();
            rig.step();
        }
    }
    // Steps until the motion ends, capped at 600 frames so that a merge which never finishes fails
    // the later expectations instead of hanging the run.
    void runMerge() {
        for (int i = 0; i < 600 && station.manager->isMerge; ++i) {
            rig.step();
        }
    }

    testsupport::GameRig rig;
    StationScene station;
    ClickerUpgradeSystem* panel = nullptr;
    engine::VirtualCamera* zoom = nullptr;
    Battery* battery = nullptr;
    std::vector<ButtonParts> parts;
    engine::SceneObject* mergeObject = nullptr;
    engine::Button* mergeButton = nullptr;
    engine::Label* mergePrice = nullptr;
};

TEST_F(UpgradePanelTest, FreshInstallShowsStartPricesAndValues) {
    load(3);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"1.5", "1.8", "100"}));  // 1.75 -> 1.8
    EXPECT_EQ(texts(1), (std::vector<std::string>{"50", "50", "50"}));
    EXPECT_EQ(texts(2), (std::vector<std::string>{"10", "15", "100"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(button(i).upgradeLevel, 0);
        EXPECT_TRUE(parts[static_cast<size_t>(i)].button->interactable) << i;
    }
    // The fixture never sets this name or the current price, so both must have been filled in by
    // the panel while loading.
    EXPECT_EQ(panel->merge.name, "Merge");
    EXPECT_EQ(panel->merge.price, kMergePrice);
    EXPECT_EQ(mergePrice->text(), "500");
    EXPECT_FALSE(mergeObject->activeSelf());  // no pair yet
    EXPECT_EQ(zoom->priority(), 0);
}

// Probes both sides of each price, showing that having exactly the price is enough. One slot is
// used so that a single purchase reaches the case where nothing is left to unlock.
TEST_F(UpgradePanelTest, ButtonsAreInteractableExactlyWhenAffordable) {
    load(1);
    struct Case {
        int32_t coins;
        bool unlock;
        bool battery;
        bool income;
    };
    // With 99 coins just the battery at 50 is affordable, 100 opens all three, and 49 closes them
    // all.
    const Case cases[] = {
        {kUnlockPrice - 1, false, true, false},
        {kUnlockPrice, true, true, true},
        {kBatteryPrice - 1, false, false, false},
        {0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        UiManager::SetTotalCoins(c.coins);
        // Availability follows the coins at the next frame, not at the moment they are set.
        rig.step();
        EXPECT_EQ(parts[0].button->interactable, c.unlock);
        EXPECT_EQ(parts[1].button->interactable, c.battery);
        EXPECT_EQ(parts[2].button->interactable, c.income);
    }
    // A refused click charges nothing.
    UiManager::SetTotalCoins(kUnlockPrice - 1);
    rig.step();
    parts[0].button->click();
    EXPECT_EQ(UiManager::TotalCoins(), kUnlockPrice - 1);
    EXPECT_EQ(button(0).upgradeLevel, 0);

    // With every slot unlocked the unlock button stays off, however rich the player is.
    UiManager::SetTotalCoins(10000);
    rig.step();
    buyUnlocks(1);
    // Stops here if the purchase failed; otherwise the disabled button below could be blamed on
    // the wrong cause.
    ASSERT_TRUE(station.slots[0].slot->isUnlock);
    UiManager::SetTotalCoins(1000000);
    rig.step();
    EXPECT_FALSE(parts[0].button->interactable);
    EXPECT_TRUE(parts[1].button->interactable);
}

// Clicks the three buttons without a frame in between, so every expected effect, charge and label
// change must happen inside the click itself.
TEST_F(UpgradePanelTest, EachButtonBuysItsEffectChargesAndSavesItsLevel) {
    load(3);
    engine::LogCapture log;
    // Totals are compared with these starting figures, so the test does not depend on how many
    // coins or how much voltage a new game grants.
    const int32_t coins = UiManager::TotalCoins();
    const int32_t voltage = station.manager->VoltageValue;
    const int32_t income = station.manager->MoneyValue;

    parts[0].button->click();
    EXPECT_TRUE(log.contains("Clicked: 0"));
    EXPECT_TRUE(station.slots[0].slot->isUnlock);
    EXPECT_FALSE(station.slots[1].slot->isUnlock);
    EXPECT_EQ(station.manager->VoltageValue, voltage + ClickerUpgradeSystem::kVoltagePerUnlock);
    EXPECT_EQ(zoom->priority(), ClickerUpgradeSystem::kZoomPriority);
    EXPECT_EQ(zoom->follow.get(), &station.slots[0].slot->transform());
    EXPECT_EQ(zoom->lookAt.get(), &station.slots[0].slot->transform());
    EXPECT_EQ(engine::Prefs::get("UnlockUpLevel", 0), 1);
    EXPECT_EQ(UiManager::TotalCoins(), coins - kUnlockPrice);
    // At level 1 the value is 1.75, shown as "1.8", the next is 2.0, shown without a decimal, and
    // the price is 100 + 50.
    EXPECT_EQ(texts(0), (std::vector<std::string>{"1.8", "2", "150"}));

    parts[1].button->click();
    EXPECT_TRUE(log.contains("Clicked: 1"));
    EXPECT_EQ(battery->BatteryCount, 2);
    EXPECT_EQ(texts(1), (std::vector<std::string>{"50", "150", "150"}));

    parts[2].button->click();
    EXPECT_TRUE(log.contains("Clicked: 2"));
    EXPECT_EQ(station.manager->MoneyValue, income + ClickerUpgradeSystem::kIncomePerUpgrade);
    EXPECT_EQ(texts(2), (std::vector<std::string>{"15", "22", "110"}));
    EXPECT_EQ(UiManager::TotalCoins(), coins - kUnlockPrice - kBatteryPrice - kIncomePrice);

    // The close-up ends one second of game time after the zoom.
    rig.runFor(0.9);
    EXPECT_EQ(zoom->priority(), ClickerUpgradeSystem::kZoomPriority);
    rig.runFor(0.2);
    EXPECT_EQ(zoom->priority(), ClickerUpgradeSystem::kZoomOffPriority);
}

// At the last check 1.1 seconds have passed since the first click but 0.6 since the second. Had
// the second click restarted the countdown, the camera would still be zoomed in.
TEST_F(UpgradePanelTest, ASecondZoomRetargetsButTheFirstZoomoutStillEndsTheCloseUp) {
    load(3);
    parts[0].button->click();
    rig.runFor(0.5);
    parts[0].button->click();
    EXPECT_EQ(zoom->follow.get(), &station.slots[1].slot->transform());
    rig.runFor(0.6);  // just past one second after the first zoom
    EXPECT_EQ(zoom->priority(), ClickerUpgradeSystem::kZoomOffPriority);
}

// Follows one merge from start to end. The starting coins must cover two unlocks and the merge,
// 100 + 150 + 500, and still leave the 200 for a third unlock that the last line expects to be
// affordable.
TEST_F(UpgradePanelTest, MergeButtonShowsForAPairAndIsRefusedWhileTheMergeMoves) {
    load(3);
    buyUnlocks(1);
    EXPECT_FALSE(mergeObject->activeSelf());
    buyUnlocks(1);
    ASSERT_TRUE(mergeObject->activeSelf());
    EXPECT_TRUE(mergeButton->interactable);

    engine::LogCapture log;
    const int32_t coins = UiManager::TotalCoins();
    const int32_t voltage = station.manager->VoltageValue;
    mergeButton->click();
    EXPECT_TRUE(log.contains("Merge Clicked: "));
    // Everything below depends on a merge being in motion, so the test stops if none began.
    ASSERT_TRUE(station.manager->isMerge);
    EXPECT_EQ(station.manager->VoltageValue, voltage + ClickerUpgradeSystem::kVoltagePerMerge);
    EXPECT_EQ(zoom->follow.get(), &station.slots[0].slot->transform());
    EXPECT_EQ(engine::Prefs::get("MergeUpLevel", 0), 1);
    EXPECT_EQ(UiManager::TotalCoins(), coins - kMergePrice);
    EXPECT_EQ(mergePrice->text(), "1000");  // plain decimal, no thousands form

    // During the motion neither the merge nor the unlock can be bought, by click or by call.
    rig.step();
    ASSERT_TRUE(station.manager->isMerge);
    EXPECT_FALSE(mergeButton->interactable);
    EXPECT_FALSE(parts[0].button->interactable);
    const int32_t during = UiManager::TotalCoins();
    mergeButton->click();
    // Direct calls bypass the button's disabled state, which shows that the panel itself refuses
    // during a merge and does not rely on the widgets to block it.
    panel->MergeButtonClick();
    panel->TaskOnClick(0);
    EXPECT_EQ(UiManager::TotalCoins(), during);
    EXPECT_EQ(panel->merge.upgradeLevel, 1);
    // Still 2 from the unlocks made at the start; the refused call must not count as a purchase.
    EXPECT_EQ(button(0).upgradeLevel, 2);
    EXPECT_FALSE(station.slots[2].slot->isUnlock);

    runMerge();
    // The merge button's visibility and the unlock button's state are refreshed per frame, so one
    // more step is taken after the motion has ended.
    rig.step();
    EXPECT_FALSE(mergeObject->activeSelf());  // one panel of level 2, one slot locked again
    EXPECT_TRUE(parts[0].button->interactable);
}

// Three battery purchases and one income purchase are saved, then the scene is rebuilt. Level 3
// brings back price 500 and values 250 and 500, while the unlock button, never bought, stays at 0.
TEST_F(UpgradePanelTest, RestartRestoresLevelsAndPricesButNotTheBatteryLevel) {
    load(3);
    parts[1].button->click();
    parts[1].button->click();
    parts[1].button->click();
    parts[2].button->click();
    ASSERT_EQ(battery->BatteryCount, 4);

    load(3);  // a restart: the scene is built again from the store
    EXPECT_EQ(button(0).upgradeLevel, 0);
    EXPECT_EQ(button(1).upgradeLevel, 3);
    EXPECT_EQ(button(1).price, 500);
    EXPECT_EQ(texts(1), (std::vector<std::string>{"250", "500", "500"}));
    EXPECT_EQ(button(2).upgradeLevel, 1);
    EXPECT_EQ(texts(2), (std::vector<std::string>{"15", "22", "110"}));
    EXPECT_EQ(battery->BatteryCount, 1);
}

// The panel checks its buttons every frame; that may not reach the heap.
TEST_F(UpgradePanelTest, FrameStepsAllocateNothingOnceWarm) {
    load(3);
    // Two unlocked slots form a pair, so the merge button is visible and its check is part of the
    // measured frames.
    buyUnlocks(2);
    // These frames take any one-time allocations out of the measurement.
    rig.steps(5);
    const uint64_t before = testsupport::heapAllocations();
    for (int frame = 0; frame < 30; ++frame) {
        // Ten coins are below every price and 100000 above, so affordability flips each frame and
        // the measured path includes changing button states, not just finding them unchanged.
        UiManager::SetTotalCoins(frame % 2 == 0 ? 10 : 100000);
        rig.step();
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    // Confirms that the pair lasted through the loop, so the count really covered the panel with
    // its merge button showing.
    EXPECT_TRUE(mergeObject->activeSelf());
}

}  // namespace
