/*
 * Accepts a cable end from a character, closes the socket and then lights the pump step by step.
 * An open socket starts with its lights hidden, while one placed closed runs the light sequence
 * straight away.
 */
#include "game/grid/HolderPump.h"

#include "engine/physics/Collider.h"
#include "game/grid/RopManager.h"
#include "game/grid/SocketPlug.h"

void HolderPump::onStart() {
    if (!isOpen) {
        startRoutine(StartLightsToMov());
        return;
    }
    for (const engine::Ref<engine::SceneObject>& light : allLights) {
        if (engine::SceneObject* object = light.get()) {
            object->setActive(false);
        }
    }
}

void HolderPump::onTriggerEnter(engine::Collider& other) {
    // offersCable must succeed first, since TakeWireFromPlayer dereferences wireHandle unchecked.
    if (isOpen && SocketPlug::offersCable(other, wireHandle)) {
        TakeWireFromPlayer();
    }
}

void HolderPump::TakeWireFromPlayer() {
    engine::Transform* point = wirePoint.get();
    SocketPlug::takeEnd(*wireHandle, transform(), point);
    isOpen = false;
    if (RopManager* ropes = RopManager::Instance.get()) {
        ropes->HouseLighted();
    }
    SocketPlug::playBurst(transform(),
                          point != nullptr ? point->position() : transform().position());
    startRoutine(StartLightsToMov());
}

engine::Routine HolderPump::StartLightsToMov() {
    for (size_t i = 0; i < allLights.size(); ++i) {
        if (engine::SceneObject* light = allLights[i].get()) {
            light->setActive(true);
        }
        // The wait follows the light, so three lights at a delay of 0.5 come on at 0, 0.5 and 1 s.
        // An empty slot still takes its delay.
        co_await engine::waitRealSeconds(delay);
    }
}

void HolderPump::onCopied(const engine::CopyMap& map) {
    map.remap(wirePoint);
    map.remap(wireHandle);
    for (auto& light : allLights) {
        map.remap(light);
    }
}
