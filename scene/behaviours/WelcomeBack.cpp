/*
 * Pays coins once per launch for time away and for a new day, then shows them on a card for a few
 * seconds. The first frame with a valid clock compares the stored launch, minute and day with the
 * present, stores the new values, and then adds the coins. Later frames keep the last-seen minute
 * fresh and count the card down.
 */
#include "scene/behaviours/WelcomeBack.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Extensions.h"
#include "game/common/NumberText.h"
#include "game/flow/GameSessionCounter.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/UiManager.h"
#include "game/station/UnlockManager.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace tn = tuning;

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

int32_t income() {
    const UnlockManager* station = UnlockManager::Instance.get();
    return station != nullptr ? station->MoneyValue : tn::kStartIncome;
}

}  // namespace

// Time beyond the full hours is cut off, so the pay grows linearly up to perDelivery *
// kAwayCharges and stops there. Multiplying before dividing keeps the fraction: half the full time
// gives half of that sum, rounded down.
int64_t WelcomeBack::awayCoins(int64_t awaySeconds, int32_t perDelivery) {
    if (awaySeconds < int64_t{tn::kAwayLeastMinutes} * 60 || perDelivery <= 0) {
        return 0;
    }
    const int64_t full = int64_t{tn::kAwayFullHours} * 3600;
    const int64_t counted = std::min(awaySeconds, full);
    return std::min<int64_t>(int64_t{perDelivery} * tn::kAwayCharges * counted / full, INT32_MAX);
}

// The lower bound also covers an income of zero or less, which still earns kDailyLeast.
int64_t WelcomeBack::dailyCoins(int32_t perDelivery) {
    return std::clamp<int64_t>(int64_t{perDelivery} * tn::kDailyCharges, tn::kDailyLeast,
                               INT32_MAX);
}

bool WelcomeBack::shown() const {
    const engine::SceneObject* shownCard = card.get();
    return shownCard != nullptr && shownCard->activeInHierarchy();
}

void WelcomeBack::onFrame() {
    const int64_t now = engine::WallClock::nowSeconds();
    // A negative time means there is no clock; welcomed_ stays false, so the welcome still happens
    // if one appears later.
    if (now < 0) {
        return;
    }
    if (!welcomed_) {
        welcomed_ = true;
        welcome(now);
    }
    sinceSave_ += engine::Time::unscaledDelta();
    if (sinceSave_ >= saveEvery) {
        saveSeen(now);
    }
    // Follows welcome() in the same frame, so the card opens on the frame that pays.
    left_ = std::max(0.0f, left_ - engine::Time::unscaledDelta());
    if (engine::SceneObject* shownCard = card.get()) {
        const bool want = left_ > 0.0f;
        if (shownCard->activeSelf() != want) {
            shownCard->setActive(want);
        }
    }
}

void WelcomeBack::saveSeen(int64_t now) {
    sinceSave_ = 0.0f;
    // Whole minutes fit a 32-bit integer for far longer than seconds would; the dropped seconds
    // can lengthen the next absence by up to 59.
    engine::Prefs::set(kSeenKey, static_cast<int32_t>(now / 60));
}

void WelcomeBack::welcome(int64_t now) {
    // A scene reload within one launch finds the launch already welcomed.
    const int32_t launch = engine::Prefs::get(GameSessionCounter::gameCountString, 0);
    if (launch == engine::Prefs::get(kLaunchKey, 0)) {
        saveSeen(now);
        return;
    }
    const int32_t seenMinute = engine::Prefs::get(kSeenKey, 0);
    const int32_t lastDay = engine::Prefs::get(kDayKey, 0);
    const auto today = static_cast<int32_t>(now / kSecondsPerDay);
    // Known before anything is paid: a launch cut short here pays nothing rather than twice.
    engine::Prefs::set(kLaunchKey, launch);
    // The later day is kept, so a clock set back and then forward again does not reward the same
    // day twice.
    engine::Prefs::set(kDayKey, std::max(today, lastDay));
    saveSeen(now);
    // seenMinute was read before saveSeen() replaced it; 0 means no minute is stored, so there is
    // no absence to pay.
    const int64_t awaySeconds = seenMinute > 0 ? now - int64_t{seenMinute} * 60 : 0;
    const int64_t away = awayCoins(awaySeconds, income());
    // A first launch ever has no day before it to reward.
    const int64_t daily = lastDay > 0 && today > lastDay ? dailyCoins(income()) : 0;
    if (away <= 0 && daily <= 0) {
        return;
    }
    away_.clear();
    daily_.clear();
    if (away > 0) {
        // Shows the time that was paid, not the real absence: 125 paid minutes split into 2 h and
        // 5 min.
        const int64_t minutes =
            std::min<int64_t>(awaySeconds, int64_t{tn::kAwayFullHours} * 3600) / 60;
        away_ = "+" + NumberText::Decimal(static_cast<int>(away)) + " while away (" +
                NumberText::Decimal(static_cast<int>(minutes / 60)) + " h " +
                NumberText::DecimalTwoDigits(static_cast<int>(minutes % 60)) + " min)";
    }
    if (daily > 0) {
        daily_ = "Daily reward: +" + NumberText::Decimal(static_cast<int>(daily));
    }
    if (engine::Label* label = awayLine.get()) {
        label->setText(away_);
    }
    if (engine::Label* label = dailyLine.get()) {
        label->setText(daily_);
    }
    addCoins(away + daily);
    left_ = seconds;
}

void WelcomeBack::addCoins(int64_t coins) {
    UiManager::SetTotalCoins(Extensions::ClampedSum(UiManager::TotalCoins(), coins));
    const UiManager* ui = UiManager::Instance.get();
    const PersistentCanvas* bar = ui != nullptr ? ui->allCanvas.persistent.get() : nullptr;
    if (bar != nullptr && bar->coinTxt) {
        bar->coinTxt->setText(NumberText::Decimal(UiManager::TotalCoins()));
    }
}

}  // namespace scene
