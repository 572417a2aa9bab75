/*
 * Prices a pay zone from the station's income, opens its trigger only after the character has
 * stood still on the pad long enough, and draws the progress. onFrame settles price and trigger;
 * onLateFrame then scales the disc and ring and turns the icon. The full amount stays in `price`,
 * while the button's unlockPrice is read as what is left to pay.
 */
#include "scene/behaviours/PayZoneLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Label.h"
#include "game/common/NumberText.h"
#include "game/grid/PlayerController.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"

namespace scene {

namespace {

constexpr float kSpinDegreesPerSecond = 60.0f;

}  // namespace

void PayZoneLook::onStart() {
    priceByIncome();
}

void PayZoneLook::priceByIncome() {
    UnlockButton* button = zone.get();
    const UnlockManager* station = UnlockManager::Instance.get();
    if (button == nullptr || paid()) {
        return;
    }
    if (station != nullptr) {
        // Multiplied in 64 bits so a large income cannot overflow. The present price is the lower
        // bound, so a second call can raise it but not lower it: income 50 times 6 charges gives
        // 300 over a price of 100, while a price of 400 stays.
        const int64_t byIncome = static_cast<int64_t>(station->MoneyValue) * priceCharges;
        price = static_cast<int>(std::clamp<int64_t>(byIncome, price, INT32_MAX / 2));
    }
    button->unlockPrice = price;
    // A price of 300 over 50 steps takes 6 coins a step, or kCoinsPerStep if that is larger. The
    // inner maximum prevents a division by zero.
    button->coinsPerStep = std::max(UnlockButton::kCoinsPerStep, price / std::max(drainSteps, 1));
    if (engine::Label* label = button->unlockText.get()) {
        label->setText(NumberText::Decimal(price));
    }
}

// A zone without a button counts as paid, so pricing and trigger handling skip it. A purchase is
// also recognised by a nonzero stored value under the revealed object's name.
bool PayZoneLook::paid() const {
    const UnlockButton* button = zone.get();
    if (button == nullptr) {
        return true;
    }
    const engine::SceneObject* revealed = button->enableObject.get();
    return button->unlockPrice <= 0 ||
           (revealed != nullptr && engine::Prefs::get(revealed->name(), 0) != 0);
}

void PayZoneLook::setLive(bool live) {
    const int want = live ? 1 : 0;
    if (want == live_) {
        return;
    }
    live_ = want;
    if (engine::Collider* trigger =
            zone ? zone->sceneObject().component<engine::Collider>() : nullptr) {
        trigger->setEnabled(live);
    }
}

void PayZoneLook::onFrame() {
    if (!priced_) {
        // Again on the first frame: the station restores its income on its own start.
        priced_ = true;
        priceByIncome();
    }
    if (paid()) {
        // Paid: the zone's own rules have the trigger now (and keep it off).
        held_ = 0.0f;
        return;
    }
    if (!character_ || !character_->activeInHierarchy()) {
        character_ = scene().findWithTag("Player");
    }
    const engine::SceneObject* walker = character_.get();
    bool still = false;
    if (walker != nullptr && walker->activeInHierarchy()) {
        const PlayerController* controller = walker->component<PlayerController>();
        const float d =
            engine::Vector3::flatDistance(walker->transform().position(), transform().position());
        still = d <= padRadius && controller != nullptr &&
                controller->direction.magnitude() <= UnlockButton::kStandStillLength;
    }
    // Moving or leaving the pad drops the time to zero, which also closes the trigger again when
    // holdSeconds is positive.
    held_ = still ? held_ + engine::Time::delta() : 0.0f;
    setLive(held_ >= holdSeconds);
}

// With a price of 200 and 50 left, the share is 0.75.
float PayZoneLook::paidShare() const {
    const UnlockButton* button = zone.get();
    if (button == nullptr || price <= 0) {
        return 0.0f;
    }
    const float left = static_cast<float>(std::max(button->unlockPrice, 0));
    return std::clamp(1.0f - left / static_cast<float>(price), 0.0f, 1.0f);
}

void PayZoneLook::onLateFrame() {
    if (engine::Transform* disc = fill.get()) {
        // The small minimum keeps the scale from becoming zero, which would leave the transform
        // without an inverse.
        const float s = std::max(paidShare(), 0.001f);
        disc->setLocalScale({s, 1.0f, s});
    }
    if (engine::Transform* ring = hold.get()) {
        const float share = paid() ? 0.0f : holdShare();
        ring->setLocalScale({std::max(share, 0.001f), 1.0f, std::max(share, 0.001f)});
    }
    spin_ = std::fmod(spin_ + engine::Time::delta() * kSpinDegreesPerSecond, 360.0f);
    if (engine::Transform* shown = icon.get()) {
        shown->setLocalRotation(engine::Quaternion::euler(0.0f, spin_, 0.0f));
    }
    engine::VirtualCamera* close = camera.get();
    // Only a camera at exactly the reveal priority is changed; other priorities stay as they are.
    if (close != nullptr && close->priority() == kRevealPriority) {
        close->setPriority(kShownPriority);
    }
}

}  // namespace scene
