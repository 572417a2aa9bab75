#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/grid/PlayerController.h"

// The cable length warning: while the character is held by the cable restriction and stands
// beyond 80 percent of the circle's radius, the carried transformer cable pulses between its
// own colour and red and the character's warning marker shows.
class RopeColor : public engine::Component {
  public:
    engine::Ref<PlayerController> playerController;

  private:
    // The carried cable's renderer while the warning is set up for it.
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Color originalColor;
    // The renderer's own instance of its first material, so only this cable is tinted.
    std::shared_ptr<engine::Material> meshMaterial;
    engine::Tween tweenAnim;
    // x is the warning threshold on radiusFactor; y is not read.
    engine::Vector2 minMaxRadiusFactor{0.8f, 1.0f};
    bool animating = false;
    engine::Ref<engine::SceneObject> maxRopeIndicator;

  public:
    // Starts (true) or stops (false) the pulse and the marker; stopping restores the colour.
    void ChangeColor(bool state);
    // Editor commands: start and stop the warning by hand.
    void ChangeColor() { ChangeColor(true); }
    void StopChangeColor() { ChangeColor(false); }

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    // Set-up for the cable in the character's WireHandle.rope: its renderer and material,
    // the paused pulse, the marker.
    void setUp();
    const engine::Rope* carriedRope() const;
};
