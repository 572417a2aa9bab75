/*
 * Accepts a cable end from a character and from then on drives the look of a house or lamp. The
 * trigger leads to TakeWireFromPlayer, which lowers the station's voltage figure, takes the end,
 * closes the socket, reports to RopManager and plays the burst. Closing the socket is also what
 * switches onFrame on, which picks window materials and glows by the clock. The lamps blink in a
 * routine of their own.
 */
#include "game/grid/Holder.h"

#include "engine/physics/Collider.h"
#include "game/common/Extensions.h"
#include "game/flow/UiManager.h"
#include "game/grid/RopManager.h"
#include "game/grid/SocketPlug.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"

namespace {
constexpr const char* kEmission = "_EMISSION";
}  // namespace

void Holder::onTriggerEnter(engine::Collider& other) {
    // isOpen is tested first, so a plugged socket does not touch wireHandle. offersCable has to
    // succeed before TakeWireFromPlayer, which dereferences wireHandle without a check.
    if (isOpen && SocketPlug::offersCable(other, wireHandle)) {
        TakeWireFromPlayer();
    }
}

void Holder::TakeWireFromPlayer() {
    if (UnlockManager* station = UnlockManager::Instance.get()) {
        // A stored figure may sit at the bottom of the range already.
        station->VoltageValue = Extensions::ClampedSum(station->VoltageValue, -kVoltageDrop);
    }
    SocketPlug::takeEnd(*wireHandle, transform(), wirePoint.get());
    isOpen = false;
    if (engine::SceneObject* cover = plugCover.get()) {
        cover->setActive(true);
    }
    if (RopManager* ropes = RopManager::Instance.get()) {
        ropes->HouseLighted();
    }
    const engine::SceneObject* cover = plugCover.get();
    SocketPlug::playBurst(
        transform(), cover != nullptr ? cover->transform().position() : transform().position());
    // Lit at once, whatever the hour; the next onFrame decides by the clock.
    if (isHouse) {
        setWindows(WithPower);
    }
    if (isLight) {
        startRoutine(BlinkLights());
        showGlows(true);
    }
}

void Holder::onFrame() {
    // Until it is plugged, the socket leaves windows and glows as the scene set them.
    if (isOpen) {
        return;
    }
    const TimeController* clock = TimeController::Instance.get();
    // With no clock, or outside play, this is false and a plugged socket keeps its night look.
    const bool day = clock != nullptr && clock->IsDay() && UiManager::IsPlaying();
    if (isHouse) {
        setWindows(day ? NoPower : WithPower);
    }
    if (isLight) {
        showGlows(!day);
    }
}

void Holder::setWindows(const std::shared_ptr<engine::Material>& material) {
    engine::MeshRenderer* mesh = HouseMesh.get();
    if (mesh == nullptr) {
        return;
    }
    for (int32_t slot : NumberOfWindows) {
        // A slot the mesh does not have is a set-up fault; leave the list as it is.
        if (slot < 0 || static_cast<size_t>(slot) >= mesh->materialCount()) {
            continue;
        }
        mesh->setSharedMaterial(static_cast<size_t>(slot), material);
    }
}

void Holder::showGlows(bool shown) {
    for (const engine::Ref<engine::SceneObject>& glow : GlowParticles) {
        if (engine::SceneObject* object = glow.get()) {
            object->setActive(shown);
        }
    }
}

// The loop has no exit and does not consult the clock, so the lamps go on blinking by day while
// onFrame hides the glows.
engine::Routine Holder::BlinkLights() {
    // One routine loops for the socket's life rather than restarting itself each period; the
    // schedule is the same.
    for (;;) {
        for (const std::shared_ptr<engine::Material>& lamp : Lights) {
            if (lamp != nullptr) {
                lamp->enableKeyword(kEmission);
            }
        }
        // Emission goes on at 0 s, off at 0.5 s and on again at 1 s.
        co_await engine::waitRealSeconds(kBlinkHalfPeriod);
        for (const std::shared_ptr<engine::Material>& lamp : Lights) {
            if (lamp != nullptr) {
                lamp->disableKeyword(kEmission);
            }
        }
        co_await engine::waitRealSeconds(kBlinkHalfPeriod);
    }
}

// The materials are left out because they are shared assets, not scene references.
void Holder::onCopied(const engine::CopyMap& map) {
    map.remap(wirePoint);
    map.remap(plugCover);
    map.remap(wireHandle);
    map.remap(HouseMesh);
    for (auto& glow : GlowParticles) {
        map.remap(glow);
    }
}
