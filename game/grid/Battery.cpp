/*
 * Shows the stored charge and level on each frame step and passes the waiting cable end to a
 * character whose collider enters. Start-up finds an end among the children, then has RopManager
 * build a cable from the fixed anchor to it. The trigger shows that cable, writes the end into the
 * character's WireHandle, starts its glide and searches for another end.
 */
#include "game/grid/Battery.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/common/NumberText.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"

void Battery::onStart() {
    CheckForRop();
    // Comes after the search, since makeCable needs the end that CheckForRop found.
    InstantiateRop();
}

void Battery::CheckForRop() {
    rop = sceneObject().componentInChildren<RopEnd>();
}

void Battery::InstantiateRop() {
    RopEnd* end = rop.get();
    engine::Transform* anchor = RopStartPoint.get();
    RopManager* ropes = RopManager::Instance.get();
    if (end == nullptr || anchor == nullptr || ropes == nullptr) {
        return;
    }
    cableRope = ropes->makeCable(*anchor, *end);
}

void Battery::onFrame() {
    if (engine::Label* label = percent.get()) {
        percentText_ = NumberText::General(Electicity);
        percentText_ += '%';
        label->setText(percentText_);
    }
    if (engine::Image* fill = fillImage.get()) {
        // The fill takes a fraction while the blend shapes take percent: a charge of 40 gives fill
        // 0.4 and weight 40.
        fill->setFillAmount(Electicity / 100.0f);
    }
    for (const engine::Ref<engine::SkinnedMeshRenderer>* mesh :
         {&render, &render2, &render3, &render4, &render5}) {
        if (engine::SkinnedMeshRenderer* r = mesh->get()) {
            r->setBlendShapeWeight(0, Electicity);
        }
    }
    showLook();
}

void Battery::showLook() {
    // Leaving before the loop keeps the previous look on; running it with level 5 would switch all
    // five looks off.
    if (BatteryCount < 0 || BatteryCount >= static_cast<int32_t>(kLooks)) {
        return;
    }
    const size_t shown = static_cast<size_t>(BatteryCount);
    for (size_t i = 0; i < kLooks && i < Batteries.size(); ++i) {
        if (engine::SceneObject* look = Batteries[i].get()) {
            look->setActive(i == shown);
        }
    }
}

void Battery::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entering = other.sceneObject();
    // The negated comparison refuses a NaN charge along with zero.
    if (!entering.compareTag("Player") || !rop || !(Electicity > 0.0f)) {
        return;
    }
    engine::Log::info("Trigger");
    WireHandle* hand = entering.componentInParent<WireHandle>();
    if (hand == nullptr || hand->ropEnd) {
        return;
    }
    if (engine::SceneObject* cable = cableRope.get()) {
        cable->setActive(true);
    }
    RopEnd& end = *rop;
    hand->ropEnd = &end.transform();
    hand->fromBattery = true;
    end.glideTo(entering.transform(), hand->playerHand.get());
    // glideTo goes first, because the new search takes whatever active end is still below this
    // object.
    rop.reset();
    CheckForRop();
}

void Battery::onCopied(const engine::CopyMap& map) {
    map.remap(render);
    map.remap(render2);
    map.remap(render3);
    map.remap(render4);
    map.remap(render5);
    map.remap(percent);
    map.remap(rop);
    map.remap(cableRope);
    for (auto& look : Batteries) {
        map.remap(look);
    }
    map.remap(RopStartPoint);
    map.remap(fillImage);
}
