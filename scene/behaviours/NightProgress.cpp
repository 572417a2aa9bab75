#include "scene/behaviours/NightProgress.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"
#include "game/grid/Battery.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/RopEnd.h"
#include "game/grid/Transformer.h"
#include "game/grid/WireHandle.h"
#include "scene/behaviours/LitFeedback.h"
#include "scene/behaviours/NightGuide.h"

namespace scene {

namespace {

bool bit(int32_t mask, size_t k) {
    return k < 31 && ((mask >> k) & 1) != 0;
}

int32_t withBit(int32_t mask, size_t k) {
    return k < 31 ? (mask | (int32_t{1} << k)) : mask;
}

}  // namespace

void NightProgress::onFrame() {
    // The sources and sinks make their cables before their first frame step: restore on the
    // second frame, when all of them have.
    if (!restored_ && ++frames_ >= 2) {
        restored_ = true;
        // The level this scene plays, by the number its town is built from (the level objects
        // repeat, the numbers do not); winning it moves the number on before the reload, and
        // this level's cabling must not be taken for the next one's.
        level_ = LevelManager::LevelDisplay();
        for (const engine::Ref<Battery>& battery : batteries) {
            batteryEnds_.emplace_back(battery ? battery->sceneObject().componentInChildren<RopEnd>()
                                              : nullptr);
        }
        restore();
    }
    if (restored_) {
        save();
    }
}

void NightProgress::settle(RopEnd* end) {
    // Restored cables are in place at once instead of gliding over from the character.
    if (end != nullptr && end->target) {
        end->transform().setPosition(end->target->position());
        end->move = false;
    }
}

void NightProgress::restore() {
    const int32_t level = level_;
    Transformer* hub = transformer.get();
    engine::Collider* collider = character.get();
    if (engine::Prefs::get(kLevelKey, 0) != level || hub == nullptr || collider == nullptr) {
        return;
    }
    const WireHandle* wire = collider->sceneObject().component<WireHandle>();
    if (wire == nullptr || wire->ropEnd) {
        return;
    }
    const int32_t cables = engine::Prefs::get(kCablesKey, 0);
    const int32_t lit = engine::Prefs::get(kLitKey, 0);
    for (size_t k = 0; k < batteries.size(); ++k) {
        Battery* battery = batteries[k].get();
        if (!bit(cables, k) || battery == nullptr) {
            continue;
        }
        // A battery hands its cable out only with some charge; the charge it had then is
        // what it shows now, so lend it a trace for the hand-off.
        const float charge = battery->Electicity;
        battery->Electicity = std::max(charge, 0.01f);
        battery->onTriggerEnter(*collider);
        battery->Electicity = charge;
        RopEnd* end = batteryEnds_[k].get();
        hub->onTriggerEnter(*collider);
        settle(end);
    }
    // The level's voltage was set from the station's capacity on its first frame, before this;
    // each house lit again takes its drop by the house's own rule, as on the night itself.
    LitFeedback* sockets = feedback.get();
    for (size_t k = 0; sockets != nullptr && k < sockets->sockets.size(); ++k) {
        if (!bit(lit, k) || wire->ropEnd) {
            continue;
        }
        hub->onTriggerEnter(*collider);
        RopEnd* end = wire->ropEnd ? wire->ropEnd->sceneObject().component<RopEnd>() : nullptr;
        if (end == nullptr) {
            break;  // the transformer gave nothing: no battery cable came back
        }
        LitFeedback::Socket& socket = sockets->sockets[k];
        if (Holder* house = socket.house.get()) {
            house->onTriggerEnter(*collider);
        } else if (HolderPump* pump = socket.pump.get()) {
            pump->onTriggerEnter(*collider);
        }
        settle(end);
    }
    if (sockets != nullptr) {
        sockets->resync();
    }
    if (NightGuide* guide = NightGuide::Instance.get()) {
        guide->resync();
    }
}

int32_t NightProgress::litMask() const {
    const LitFeedback* sockets = feedback.get();
    int32_t mask = 0;
    for (size_t k = 0; sockets != nullptr && k < sockets->sockets.size(); ++k) {
        const LitFeedback::Socket& socket = sockets->sockets[k];
        const bool lit =
            (socket.house && !socket.house->isOpen) || (socket.pump && !socket.pump->isOpen);
        mask = lit ? withBit(mask, k) : mask;
    }
    return mask;
}

int32_t NightProgress::cableMask() const {
    const Transformer* hub = transformer.get();
    int32_t mask = 0;
    for (size_t k = 0; hub != nullptr && k < batteryEnds_.size(); ++k) {
        const RopEnd* end = batteryEnds_[k].get();
        const engine::Transform* parent = end != nullptr ? end->transform().parent() : nullptr;
        for (const engine::Ref<engine::Transform>& point : hub->wirePoints) {
            if (parent != nullptr && point.get() == parent) {
                mask = withBit(mask, k);
            }
        }
    }
    return mask;
}

void NightProgress::save() {
    // Writing what the store already holds costs a compare, so this runs every frame.
    engine::Prefs::set(kLevelKey, level_);
    engine::Prefs::set(kLitKey, litMask());
    engine::Prefs::set(kCablesKey, cableMask());
}

}  // namespace scene
