/*
 * Creates the object that runs the upgrade panel and fills it in two passes: names, values and
 * prices from the rules, then buttons and texts from the context. Clicks reach the system through
 * listeners added here, so the context's buttons must be set before build() runs. The merge button
 * is set up apart, with its own price and listener.
 */
#include "scene/world/UpgradeSystemBuilder.h"

#include "game/station/ClickerUpgradeSystem.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/UpgradeRules.h"

namespace scene {

namespace {
namespace tn = tuning;
}  // namespace

void UpgradeSystemBuilder::build() {
    engine::SceneObject& object = ctx_.scene.createObject("UpgradeSystem");
    auto& upgrades = object.addComponent<ClickerUpgradeSystem>();
    upgrades.allButton.resize(upgraderules::kRules.size());
    for (size_t i = 0; i < upgraderules::kRules.size(); ++i) {
        const upgraderules::Rule& rule = upgraderules::kRules[i];
        UpgradeButton& button = upgrades.allButton[i];
        button.name = rule.name;
        button.startValue = rule.startValue;
        button.valueIncrement = rule.valueIncrement;
        button.incValueType = rule.incValueType;
        button.startPrice = rule.startPrice;
        button.priceIncrement = rule.priceIncrement;
        button.incPriceType = rule.incPriceType;
    }
    // Same order as kRules: index 1 is the battery in both, and is the number its click passes to
    // TaskOnClick.
    engine::Button* buttons[3] = {ctx_.unlockButton, ctx_.batteryButton, ctx_.incomeButton};
    // The listeners run after build() returns, so they copy this pointer; the component must live
    // while the buttons can be clicked.
    ClickerUpgradeSystem* system = &upgrades;
    for (int i = 0; i < 3; ++i) {
        UpgradeButton& b = upgrades.allButton[static_cast<size_t>(i)];
        b.button = buttons[i];
        b.valueCurTxt = ctx_.upgradeValue[i];
        b.valueNextTxt = ctx_.upgradeNext[i];
        b.priceTxt = ctx_.upgradePrice[i];
        buttons[i]->onClick.add([system, i] { system->TaskOnClick(i); });
    }
    upgrades.isMergeButton = true;
    upgrades.merge.mergeButtonGO = ctx_.mergeRoot;
    upgrades.merge.startPrice = tn::kMergeStartPrice;
    upgrades.merge.priceIncrement = tn::kMergePriceStep;
    upgrades.merge.incPriceType = IncrementType::Simple;
    upgrades.merge.button = ctx_.mergeButton;
    upgrades.merge.priceTxt = ctx_.mergePrice;
    ctx_.mergeButton->onClick.add([system] { system->MergeButtonClick(); });
    upgrades.ZoomIn = ctx_.zoomCam;
}

}  // namespace scene
