#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ListenerList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

class Graphic;

// A clickable element: onClick runs when a primary press that began on the button is released
// over it while the button is interactable (and active and enabled). Code may run the
// listeners directly (onClick.invoke()) or click() as if the user had. While pressed or not
// interactable, the target graphic's tint shows it; while pressed the button also shrinks to
// pressedScale of its size (caption and all) and springs back on release.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    bool interactable = true;
    ListenerList<> onClick;
    // Tinted to show the state; the Graphic on the button's own object when empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.94f;

    // A click by code, under the same conditions as the user's.
    void click();
    bool pressed() const { return pressed_; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;
    void onEnable() override { applyTint(); }
    void onDisable() override;
    void onLateFrame() override { applyTint(); }

  private:
    void applyTint();
    void applyScale();

    bool pressed_ = false;
    bool shrunk_ = false;
    Vector3 restScale_ = Vector3::one();
};

}  // namespace engine
