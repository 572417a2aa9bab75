#pragma once

#include <array>

#include "engine/input/Input.h"
#include "engine/input/QueuedInput.h"
#include "engine/math/Vector2.h"

namespace engine {

// The web build's input: the page's touch (and, on a desktop browser, mouse) events, in the
// coordinates the browser reports. This class only converts and queues; the Emscripten glue
// (emscripten_set_touchstart_callback and friends on the canvas element, in a separate
// engine_input_web library built only for the web) calls the entry points below from its
// callbacks, once per changed touch, with the touch's `identifier` as the finger id and its
// targetX/targetY (CSS pixels, origin top-left of the canvas). It also calls setSurface
// whenever the canvas is resized, and setCapabilities from what the page detected (touch
// support: "ontouchstart" in window; a mouse: matchMedia("(pointer: fine)")). Browsers follow
// a touch with emulated mouse events; the glue drops those (preventDefault on the touch
// events) so one finger is not seen twice.
//
// The drawing buffer's size changes while fingers are down (the page lowers its resolution
// when frames come slowly), and with it the unit of every screen position. A finger held
// still sends no event, so the pointers that are down are reported again at the new size:
// a thumb resting on the joystick stays where it is on the screen.
class BrowserTouchInput : public QueuedInput {
  public:
    BrowserTouchInput() : QueuedInput(true, false) {}

    // The canvas height in CSS pixels and the device pixel ratio (device pixels per CSS
    // pixel); screen pixels are device pixels.
    void setSurface(float cssHeight, float devicePixelRatio);

    void touchStart(int identifier, float cssX, float cssY);
    void touchMove(int identifier, float cssX, float cssY);
    void touchEnd(int identifier, float cssX, float cssY);
    void touchCancel(int identifier, float cssX, float cssY);
    // Mouse events of a desktop browser; button as in MouseEvent.button (0 left, 1 middle,
    // 2 right), mapped to the engine's numbering (0 left, 1 right, 2 middle).
    void mouseMove(float cssX, float cssY);
    void mouseDown(int domButton, float cssX, float cssY);
    void mouseUp(int domButton, float cssX, float cssY);

    Vector2 toScreen(float cssX, float cssY) const {
        return {cssX * pixelRatio_, (cssHeight_ - cssY) * pixelRatio_};
    }

  private:
    // A finger that is down, where the page last saw it (CSS pixels).
    struct HeldTouch {
        int identifier = 0;
        Vector2 css;
    };

    static int engineButton(int domButton);
    void queueAt(InputEvent::Kind kind, int code, Vector2 css);
    void hold(int identifier, Vector2 css);
    void lift(int identifier);

    float cssHeight_ = 0.0f;
    float pixelRatio_ = 1.0f;
    std::array<HeldTouch, Input::kMaxTouches> held_{};
    int heldCount_ = 0;
    Vector2 mouseCss_;
    bool mouseSeen_ = false;
};

}  // namespace engine
