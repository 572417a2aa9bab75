/*
 * Builds cable copies and turns the count of lit houses into a cable length allowance. Each lit
 * house may raise the level, and the level then picks the allowance from a table. Other code
 * reaches the single manager through Instance, which is set at creation.
 */
#include "game/grid/RopManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/rope/RopeAttachment.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"

void RopManager::onCreate() {
    if (Instance && Instance.get() != this) {
        scene().destroy(*this);
        return;
    }
    Instance = this;
}

void RopManager::onStart() {
    applyAllowance();
}

void RopManager::HouseLighted() {
    houseLighted += 1;
    CheckHouseLevel();
    applyAllowance();
}

void RopManager::CheckHouseLevel() {
    if (houseLevel < 0 || static_cast<size_t>(houseLevel) >= housePerLevel.size()) {
        return;
    }
    // Without a further allowance entry the level stays put. With allowances 10, 15, 20 and counts
    // 3, 7, the third lit house moves level 0 to 1 and the seventh moves it to 2, where it stays.
    if (static_cast<size_t>(houseLevel) + 1 >= ropLegthPerLevel.size()) {
        return;
    }
    if (houseLighted >= housePerLevel[static_cast<size_t>(houseLevel)]) {
        houseLevel += 1;
    }
}

void RopManager::applyAllowance() {
    if (ropLegthPerLevel.empty()) {
        return;
    }
    // The level is a plain public number, so it is clamped to the table at both ends before
    // indexing.
    size_t level = houseLevel < 0 ? 0 : static_cast<size_t>(houseLevel);
    if (level >= ropLegthPerLevel.size()) {
        level = ropLegthPerLevel.size() - 1;
    }
    ropLengthCurrent = ropLegthPerLevel[level];
}

engine::SceneObject* RopManager::makeCable(engine::Transform& anchor, RopEnd& end) {
    engine::SceneObject* original = ropPrefab.get();
    if (original == nullptr) {
        engine::Log::warning("RopManager: no cable template, no cable made");
        return nullptr;
    }
    engine::SceneObject& copy = scene().copy(*original, anchor.position(),
                                             original->transform().rotation(), ropeSolver.get());
    // Hidden before its attachments are retargeted, so the cable isn't shown still tied to the
    // template's targets.
    copy.setActive(false);
    std::vector<engine::RopeAttachment*> attachments;
    copy.components(attachments);
    for (engine::RopeAttachment* attachment : attachments) {
        if (attachment->kind == engine::RopeAttachment::Kind::Static) {
            attachment->target = &anchor;
            continue;
        }
        attachment->target = &end.transform();
        end.ropLighting = copy.componentInChildren<RopLighting>(true);
    }
    return &copy;
}

void RopManager::onCopied(const engine::CopyMap& map) {
    map.remap(ropPrefab);
    map.remap(ropeSolver);
    map.remap(partPlugIn);
}
