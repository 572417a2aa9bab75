/*
 * Watches for the end of a night and, when sockets are still unlit, fills a card and shows it for
 * a few real seconds. onFrame drives it all: it notes the lit count as night starts, calls show as
 * night ends, then runs down the time left. That time and the playing state together decide
 * whether the card is active.
 */
#include "scene/behaviours/DawnCard.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"
#include "game/station/TimeController.h"
#include "scene/behaviours/NightGuide.h"
#include "scene/behaviours/NightPower.h"

namespace scene {

void DawnCard::onCreate() {
    Instance = this;
    lit_.reserve(48);
    need_.reserve(64);
}

void DawnCard::onDestroy() {
    // Another card may have taken Instance since, and then it must keep it.
    if (Instance.get() == this) {
        Instance.reset();
    }
}

bool DawnCard::shown() const {
    const engine::SceneObject* shownCard = card.get();
    return shownCard != nullptr && shownCard->activeInHierarchy();
}

void DawnCard::onFrame() {
    const TimeController* clock = TimeController::Instance.get();
    const NightGuide* guide = NightGuide::Instance.get();
    if (clock == nullptr || guide == nullptr) {
        return;
    }
    const int night = !clock->IsDay() && UiManager::IsPlaying() ? 1 : 0;
    // wasNight_ starts at -1, so a first frame at night still takes the count, while a first frame
    // by day shows nothing.
    if (night == 1 && wasNight_ != 1) {
        litAtDusk_ = guide->litCount();
    }
    const int sockets = guide->socketCount();
    if (night == 0 && wasNight_ == 1 && sockets > 0 && guide->litCount() < sockets) {
        show(guide->litCount() - litAtDusk_, guide->litCount(), sockets);
    }
    wasNight_ = night;
    // Runs after show, so a new card can appear in the same frame. Unscaled time keeps its stay
    // independent of the game's time scale.
    left_ = std::max(0.0f, left_ - engine::Time::unscaledDelta());
    if (engine::SceneObject* shownCard = card.get()) {
        const bool want = left_ > 0.0f && UiManager::IsPlaying();
        if (shownCard->activeSelf() != want) {
            shownCard->setActive(want);
        }
    }
}

// With 1 socket lit at dusk, 3 now and 5 in all, the first line reads "3 / 5 lit, 2 to go (2
// tonight)".
void DawnCard::show(int litTonight, int lit, int sockets) {
    lit_.assign(NumberText::Decimal(lit));
    lit_ += " / ";
    lit_ += NumberText::Decimal(sockets);
    lit_ += " lit, ";
    lit_ += NumberText::Decimal(sockets - lit);
    lit_ += " to go (";
    lit_ += NumberText::Decimal(std::max(litTonight, 0));
    lit_ += " tonight)";
    const NightPower* power = NightPower::Instance.get();
    const int32_t battery = NightPower::batteryLevel();
    // Without a NightPower the wanted level equals the current one, so the hint about walking
    // faster is chosen.
    const int32_t wanted = power != nullptr ? power->batteryWanted() : battery;
    if (wanted > battery) {
        need_.assign("Buy Battery Lv ");
        need_ += NumberText::Decimal(NightPower::shownBatteryLevel(wanted));
        need_ += " for a longer cable";
    } else {
        need_.assign("Merge panels to walk faster at night");
    }
    if (engine::Label* label = litLine.get()) {
        label->setText(lit_);
    }
    if (engine::Label* label = carryLine.get()) {
        label->setText(kCarriesOver);
    }
    if (engine::Label* label = needLine.get()) {
        label->setText(need_);
    }
    left_ = seconds;
}

}  // namespace scene
