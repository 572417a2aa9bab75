#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/grid/WireHandle.h"

// The socket of a house or a street lamp. Takes one transformer cable from the character,
// once: the station's voltage figure drops by 5, the windows light up and the lamps start
// blinking. A plugged house is dark by day in play and lit otherwise.
class Holder : public engine::Component {
  public:
    // The socket still takes a cable; a scene may place it closed (already plugged).
    bool isOpen = true;
    // The plug point the cable end glides to.
    engine::Ref<engine::Transform> wirePoint;
    // Shown once plugged; the plug-in burst plays at its position.
    engine::Ref<engine::SceneObject> plugCover;

  private:
    // The cable record of the character that entered last.
    engine::Ref<WireHandle> wireHandle;

  public:
    // Material slots of HouseMesh that are windows.
    std::vector<int32_t> NumberOfWindows;
    engine::Ref<engine::MeshRenderer> HouseMesh;
    std::shared_ptr<engine::Material> NoPower;
    std::shared_ptr<engine::Material> WithPower;
    // Switches the window materials.
    bool isHouse = false;
    // Blinks the lamps and shows the glows.
    bool isLight = false;
    // Lamp materials: the emission keyword is switched on these assets themselves, so every
    // object sharing one blinks with it.
    std::vector<std::shared_ptr<engine::Material>> Lights;
    std::vector<engine::Ref<engine::SceneObject>> GlowParticles;

    static constexpr int32_t kVoltageDrop = 5;
    // Half the lamps' blink period, seconds of real time.
    static constexpr double kBlinkHalfPeriod = 0.5;

    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    void TakeWireFromPlayer();
    engine::Routine BlinkLights();
    void setWindows(const std::shared_ptr<engine::Material>& material);
    void showGlows(bool shown);
};
