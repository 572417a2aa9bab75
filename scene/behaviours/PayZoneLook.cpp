/*
 * Once a frame, turns the zone's remaining price into a disc size, advances the icon's turn and
 * raises the camera of a running reveal.
 */
#include "scene/behaviours/PayZoneLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/station/UnlockButton.h"

namespace scene {

namespace {

constexpr float kSpinDegreesPerSecond = 60.0f;

}  // namespace

float PayZoneLook::paidShare() const {
    const UnlockButton* button = zone.get();
    if (button == nullptr || price <= 0) {
        return 0.0f;
    }
    // unlockPrice is what is still owed: with a price of 200 and 50 left, the share is 1 - 50 /
    // 200 = 0.75.
    const float left = static_cast<float>(std::max(button->unlockPrice, 0));
    return std::clamp(1.0f - left / static_cast<float>(price), 0.0f, 1.0f);
}

void PayZoneLook::onLateFrame() {
    if (engine::Transform* disc = fill.get()) {
        const float s = std::max(paidShare(), 0.001f);
        disc->setLocalScale({s, 1.0f, s});
    }
    spin_ = std::fmod(spin_ + engine::Time::delta() * kSpinDegreesPerSecond, 360.0f);
    if (engine::Transform* shown = icon.get()) {
        shown->setLocalRotation(engine::Quaternion::euler(0.0f, spin_, 0.0f));
    }
    engine::VirtualCamera* close = camera.get();
    // Tests for the exact value, so a camera already lifted or put back is left alone.
    if (close != nullptr && close->priority() == kRevealPriority) {
        close->setPriority(kShownPriority);
    }
}

}  // namespace scene
