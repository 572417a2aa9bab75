/*
 * Turns page events into InputEvents on the inherited queue, which collectEvents hands over at the
 * next frame. A touch call first updates the table of held fingers through hold or lift, then
 * queues its event through queueAt, which converts with the surface size of that moment. Positions
 * are remembered in CSS pixels, so setSurface can convert them afresh. Call setSurface before the
 * first event: until then the height is 0 and y comes out as -cssY.
 */
#include "engine/input/BrowserTouchInput.h"

namespace engine {

void BrowserTouchInput::setSurface(float cssHeight, float devicePixelRatio) {
    // A ratio of zero or below would collapse or mirror every position, so 1 stands in for it.
    const float ratio = devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f;
    if (cssHeight == cssHeight_ && ratio == pixelRatio_) {
        return;
    }
    cssHeight_ = cssHeight;
    pixelRatio_ = ratio;
    // After everything already queued, which was measured at the old size.
    for (int i = 0; i < heldCount_; ++i) {
        const HeldTouch& t = held_[static_cast<size_t>(i)];
        queueAt(InputEvent::Kind::TouchMove, t.identifier, t.css);
    }
    if (mouseSeen_) {
        queueAt(InputEvent::Kind::MouseMove, 0, mouseCss_);
    }
}

void BrowserTouchInput::touchStart(int identifier, float cssX, float cssY) {
    hold(identifier, {cssX, cssY});
    queueAt(InputEvent::Kind::TouchBegin, identifier, {cssX, cssY});
}

void BrowserTouchInput::touchMove(int identifier, float cssX, float cssY) {
    hold(identifier, {cssX, cssY});
    queueAt(InputEvent::Kind::TouchMove, identifier, {cssX, cssY});
}

void BrowserTouchInput::touchEnd(int identifier, float cssX, float cssY) {
    // Lifting takes the finger out of the table, so a later setSurface queues no move for it.
    lift(identifier);
    queueAt(InputEvent::Kind::TouchEnd, identifier, {cssX, cssY});
}

void BrowserTouchInput::touchCancel(int identifier, float cssX, float cssY) {
    lift(identifier);
    queueAt(InputEvent::Kind::TouchCancel, identifier, {cssX, cssY});
}

void BrowserTouchInput::mouseMove(float cssX, float cssY) {
    mouseCss_ = {cssX, cssY};
    mouseSeen_ = true;
    queueAt(InputEvent::Kind::MouseMove, 0, mouseCss_);
}

void BrowserTouchInput::mouseDown(int domButton, float cssX, float cssY) {
    mouseCss_ = {cssX, cssY};
    mouseSeen_ = true;
    queueAt(InputEvent::Kind::MouseDown, engineButton(domButton), mouseCss_);
}

void BrowserTouchInput::mouseUp(int domButton, float cssX, float cssY) {
    mouseCss_ = {cssX, cssY};
    mouseSeen_ = true;
    queueAt(InputEvent::Kind::MouseUp, engineButton(domButton), mouseCss_);
}

// Swaps 1 and 2 and passes other codes through; Input ignores those outside its range.
int BrowserTouchInput::engineButton(int domButton) {
    if (domButton == 1) {
        return 2;
    }
    return domButton == 2 ? 1 : domButton;
}

void BrowserTouchInput::queueAt(InputEvent::Kind kind, int code, Vector2 css) {
    // With height 600 and ratio 2, CSS (10, 100) becomes screen (20, 1000).
    push(InputEvent{kind, code, toScreen(css.x, css.y)});
}

void BrowserTouchInput::hold(int identifier, Vector2 css) {
    for (int i = 0; i < heldCount_; ++i) {
        HeldTouch& t = held_[static_cast<size_t>(i)];
        if (t.identifier == identifier) {
            t.css = css;
            return;
        }
    }
    // Input keeps no more fingers than this either.
    if (heldCount_ < Input::kMaxTouches) {
        held_[static_cast<size_t>(heldCount_++)] = HeldTouch{identifier, css};
    }
}

void BrowserTouchInput::lift(int identifier) {
    for (int i = 0; i < heldCount_; ++i) {
        if (held_[static_cast<size_t>(i)].identifier == identifier) {
            // The last entry fills the gap; the table's order carries no meaning.
            held_[static_cast<size_t>(i)] = held_[static_cast<size_t>(--heldCount_)];
            return;
        }
    }
}

}  // namespace engine
