#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/grid/RopEnd.h"

// Stores the charge the power movers deliver by day and shows it (label, fill bar, the first
// blend shape of up to five meshes, one of five looks by battery level). By night a battery
// with some charge hands its one cable to the character. The object carries the tag "Btry"
// that the power movers look for. Nothing of it is saved.
class Battery : public engine::Component {
  public:
    // Meshes whose first blend shape (0 to 100) shows the charge; any may be missing.
    engine::Ref<engine::SkinnedMeshRenderer> render;
    engine::Ref<engine::SkinnedMeshRenderer> render2;
    engine::Ref<engine::SkinnedMeshRenderer> render3;
    engine::Ref<engine::SkinnedMeshRenderer> render4;
    engine::Ref<engine::SkinnedMeshRenderer> render5;
    // The charge in percent. Only rises, by 1 per mover delivery; no delivery at 100 or more.
    float Electicity = 0.0f;
    engine::Ref<engine::Label> percent;

  private:
    friend class BatteryTestAccess;
    // The cable end waiting among the battery's children; none once handed out.
    engine::Ref<RopEnd> rop;
    // The hidden cable copy, shown when the end is handed out.
    engine::Ref<engine::SceneObject> cableRope;

  public:
    // The looks for battery levels 0 to 4.
    std::vector<engine::Ref<engine::SceneObject>> Batteries;
    // The battery level; raised by UnlockManager::UpgradeBtry without a bound. A level past 4
    // keeps the last look shown.
    int32_t BatteryCount = 0;
    // Fixed anchor of the battery's cable; the movers' money pop-ups start here.
    engine::Ref<engine::Transform> RopStartPoint;
    engine::Ref<engine::Image> fillImage;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

    // Looks for the end to hand out next: the first active one on this object or below.
    void CheckForRop();

  private:
    void InstantiateRop();
    void showLook();

    static constexpr size_t kLooks = 5;
    // Reused label text, so the per-frame rewrite stays off the heap.
    std::string percentText_;
};
