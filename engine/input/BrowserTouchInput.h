#pragma once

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
class BrowserTouchInput : public QueuedInput {
  public:
    BrowserTouchInput() : QueuedInput(true, false) {}

    // The canvas height in CSS pixels and the device pixel ratio (device pixels per CSS
    // pixel); screen pixels are device pixels.
    void setSurface(float cssHeight, float devicePixelRatio) {
        cssHeight_ = cssHeight;
        pixelRatio_ = devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f;
    }

    void touchStart(int identifier, float cssX, float cssY) {
        queueAt(InputEvent::Kind::TouchBegin, identifier, cssX, cssY);
    }
    void touchMove(int identifier, float cssX, float cssY) {
        queueAt(InputEvent::Kind::TouchMove, identifier, cssX, cssY);
    }
    void touchEnd(int identifier, float cssX, float cssY) {
        queueAt(InputEvent::Kind::TouchEnd, identifier, cssX, cssY);
    }
    void touchCancel(int identifier, float cssX, float cssY) {
        queueAt(InputEvent::Kind::TouchCancel, identifier, cssX, cssY);
    }
    // Mouse events of a desktop browser; button as in MouseEvent.button (0 left, 1 middle,
    // 2 right), mapped to the engine's numbering (0 left, 1 right, 2 middle).
    void mouseMove(float cssX, float cssY) { queueAt(InputEvent::Kind::MouseMove, 0, cssX, cssY); }
    void mouseDown(int domButton, float cssX, float cssY) {
        queueAt(InputEvent::Kind::MouseDown, engineButton(domButton), cssX, cssY);
    }
    void mouseUp(int domButton, float cssX, float cssY) {
        queueAt(InputEvent::Kind::MouseUp, engineButton(domButton), cssX, cssY);
    }

    Vector2 toScreen(float cssX, float cssY) const {
        return {cssX * pixelRatio_, (cssHeight_ - cssY) * pixelRatio_};
    }

  private:
    static int engineButton(int domButton) {
        if (domButton == 1) {
            return 2;
        }
        return domButton == 2 ? 1 : domButton;
    }
    void queueAt(InputEvent::Kind kind, int code, float cssX, float cssY) {
        push(InputEvent{kind, code, toScreen(cssX, cssY)});
    }

    float cssHeight_ = 0.0f;
    float pixelRatio_ = 1.0f;
};

}  // namespace engine
