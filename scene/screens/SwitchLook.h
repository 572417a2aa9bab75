#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace scene {

class UiKit;

// A settings switch at a glance: its icon before the caption, and when it is off the face
// greys as a disabled button does, the caption and icon fade and a strike crosses the icon.
// The caption's words stay the screen's own ("Sound: Off"); this only dresses them. Sits on
// the switch's button.
class SwitchLook : public engine::Component {
  public:
    // The face and ink of a switch that is off.
    static constexpr engine::Color kOffFace{0.5f, 0.55f, 0.62f, 1.0f};
    static constexpr float kOffInkAlpha = 0.55f;

    // Puts the icon named `iconName` (see UiLook) on the button this sits on, and the strike
    // over it.
    void dress(UiKit& ui, const char* iconName, float iconSize);

    void show(bool on);
    bool shownOn() const { return on_; }

  private:
    engine::Ref<engine::Image> face_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Image> strike_;
    engine::Ref<engine::Label> caption_;
    engine::Color onFace_ = engine::Color::white();
    engine::Color ink_ = engine::Color::white();
    bool on_ = true;
};

}  // namespace scene
