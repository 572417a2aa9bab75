/*
 * Takes battery cables from the character and gives out output cables in return. onStart prepares
 * the hidden outputs as two parallel lists, cable ends and cables, where one index names one
 * output. A trigger entry then either gives or takes, depending on whether the hand is empty, and
 * the first accepted input also lets onFrame show the sparks. RopManager's Instance must exist
 * before onStart, because it makes the cables.
 */
#include "game/grid/Transformer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/rope/Rope.h"
#include "game/grid/RopLighting.h"
#include "game/grid/RopManager.h"

void Transformer::onStart() {
    InstantiateRops();
}

void Transformer::InstantiateRops() {
    cableRopes.clear();
    ropEnds.clear();
    // A negative maxOut counts as none. With maxOut 4 and three anchors the count becomes 3, so
    // the loop never reads past outPoint.
    int count = maxOut < 0 ? 0 : maxOut;
    if (static_cast<size_t>(count) > outPoint.size()) {
        engine::Log::info("Transformer: " + std::to_string(outPoint.size()) +
                          " output anchors for " + std::to_string(maxOut) +
                          " outputs; making only as many outputs as anchors");
        count = static_cast<int>(outPoint.size());
    }
    RopEnd* endTemplate = rop.get();
    RopManager* ropes = RopManager::Instance.get();
    if (count > 0 && (endTemplate == nullptr || ropes == nullptr)) {
        engine::Log::warning("Transformer: no cable end template or RopManager; no outputs");
        return;
    }
    cableRopes.reserve(static_cast<size_t>(count));
    ropEnds.reserve(static_cast<size_t>(count));
    // The fallback only gives the reference something to bind to: without a template the count is
    // 0 here and the loop doesn't run.
    const engine::Transform& from = endTemplate != nullptr ? endTemplate->transform() : transform();
    for (int i = 0; i < count; ++i) {
        engine::Transform* anchor = outPoint[static_cast<size_t>(i)].get();
        if (anchor == nullptr) {
            engine::Log::warning("Transformer: output anchor " + std::to_string(i) +
                                 " is missing; outputs stop there");
            // Outputs already made stay usable, and both lists still have the same length.
            break;
        }
        // Takes x and y from the anchor but depth from the template: an anchor at (2, 3, 5) and a
        // template at z = 1 put the end at (2, 3, 1).
        const engine::Vector3 at{anchor->position().x, anchor->position().y, from.position().z};
        engine::SceneObject& endObject =
            scene().copy(endTemplate->sceneObject(), at, from.rotation(), &transform());
        RopEnd* end = endObject.component<RopEnd>();
        engine::SceneObject* cable = ropes->makeCable(*anchor, *end);
        if (cable == nullptr) {
            // An end without a cable would break the pairing of the lists, so it is removed and
            // neither list grows.
            scene().destroy(endObject);
            break;
        }
        ropEnds.emplace_back(&endObject);
        cableRopes.emplace_back(cable);
    }
}

void Transformer::onFrame() {
    // startPart makes this a one-time switch; later inputs don't touch the sparks again.
    if (startPart || totalIn <= 0) {
        return;
    }
    if (engine::SceneObject* spark = partSpark01.get()) {
        spark->setActive(true);
    }
    if (engine::SceneObject* spark = partSpark02.get()) {
        spark->setActive(true);
    }
    startPart = true;
}

void Transformer::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entering = other.sceneObject();
    if (!entering.compareTag("Player")) {
        return;
    }
    wireHandle = entering.componentInParent<WireHandle>();
    WireHandle* hand = wireHandle.get();
    if (hand == nullptr) {
        return;
    }
    if (!hand->ropEnd) {
        // Needs at least one plugged input and an output left. The limit is the number actually
        // made, which may be below maxOut, and it keeps the index in GiveWireToPlayer within the
        // lists.
        if (totalIn > 0 && totalOut < outputCount()) {
            GiveWireToPlayer();
        }
        return;
    }
    // A carried output cable is never taken back.
    if (hand->fromBattery && totalIn < maxIn) {
        // Reached only with an end in the hand, which TakeWireFromPlayer relies on when it
        // dereferences ropEnd.
        TakeWireFromPlayer();
    }
}

void Transformer::GiveWireToPlayer() {
    WireHandle& hand = *wireHandle;
    const size_t i = static_cast<size_t>(totalOut);
    engine::SceneObject* endObject = ropEnds[i].get();
    engine::SceneObject* cable = cableRopes[i].get();
    if (endObject == nullptr || cable == nullptr) {
        // Destroyed by someone else; skip to the next output rather than hand out nothing.
        totalOut += 1;
        return;
    }
    // Sockets refuse battery cables, so this must be cleared or offersCable would turn the new
    // cable away.
    hand.fromBattery = false;
    hand.ropEnd = &endObject->transform();
    hand.calcLength = true;
    hand.rope = cable->component<engine::Rope>();
    if (RopEnd* end = endObject->component<RopEnd>()) {
        // The end is parented to the hand's object and glides to the playerHand point, so it
        // follows the character while still on its way.
        end->glideTo(hand.transform(), hand.playerHand.get());
    }
    cable->setActive(true);
    totalOut += 1;
}

void Transformer::TakeWireFromPlayer() {
    if (wirePoints.empty()) {
        engine::Log::warning("Transformer: no input points; the cable stays in the hand");
        return;
    }
    WireHandle& hand = *wireHandle;
    const size_t j = static_cast<size_t>(wireEndPoint);
    engine::Transform* point = wirePoints[j].get();
    RopEnd* end = hand.ropEnd->sceneObject().component<RopEnd>();
    if (point == nullptr || end == nullptr) {
        // Leaves before anything changes: the cable stays in the hand, and the same input point is
        // tried on the next visit.
        return;
    }
    end->glideTo(*point, point);
    if (RopLighting* light = end->ropLighting.get()) {
        light->start = true;
    }
    // Only the end is released and fromBattery stays set. The empty hand is what allows an output
    // on a later entry.
    hand.ropEnd.reset();
    // Wraps to the first point after the last: with three points the inputs go to 0, 1, 2, then 0
    // again.
    wireEndPoint = j + 1 >= wirePoints.size() ? 0 : static_cast<int>(j + 1);
    totalIn += 1;
}

void Transformer::onCopied(const engine::CopyMap& map) {
    for (auto& point : wirePoints) {
        map.remap(point);
    }
    for (auto& point : outPoint) {
        map.remap(point);
    }
    map.remap(rop);
    map.remap(partSpark01);
    map.remap(partSpark02);
}
