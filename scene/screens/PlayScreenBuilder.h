#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Texture.h"
#include "scene/models/SceneContext.h"
#include "scene/screens/UiKit.h"

class PlayCanvas;

namespace engine {
class Animation;
}

namespace scene {

// The play screen: the joystick, the day bar, the income and voltage figures, the battery
// gauges, the upgrade panel's buttons (their actions are wired by the station), the tutorial
// with its pointing hand, the text pop and the flying coins.
class PlayScreenBuilder {
  public:
    // Makes the screen's animation clips and the upgrade buttons' faces.
    explicit PlayScreenBuilder(SceneContext& context);

    // The screen, hidden; the tutorial's hand keeps off the numbers of `coinBar` too.
    PlayCanvas& build(engine::Transform& coinBar);

  private:
    void buildJoystick(engine::Transform& parent);
    void buildHud(engine::Transform& parent);
    void buildBatteryGauges(engine::Transform& parent);
    void buildUpgradePanel(engine::Transform& parent);
    // The button's face by state, its level and price texts and its purchase burst.
    void dressUpgradeButton(engine::Button& button, int index);
    void buildTutorial(engine::Transform& parent, engine::Transform& coinBar);
    // A scale pop (0 -> 1.2 -> 1) on `object`, for texts that appear.
    engine::Animation& popAnimation(engine::SceneObject& object);
    engine::Animation& coinFly(engine::Transform& parent, int index);

    SceneContext& ctx_;
    UiKit ui_;
    std::shared_ptr<engine::AnimationClip> popClip_;
    std::shared_ptr<engine::AnimationClip> coinClip_;
    // The upgrade buttons' faces: affordable, out of reach.
    std::shared_ptr<engine::Texture> upgradeFaces_[2];
    PlayCanvas* play_ = nullptr;
};

}  // namespace scene
