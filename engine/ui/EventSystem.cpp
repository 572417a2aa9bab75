/*
 * Turns the frame's touches and mouse buttons into handler calls. beginFrame collects the draw
 * order first, since every hit test reads it, then routes touches, then the mouse, and last drops
 * touches that were not seen. Each pointer's entry carries its state between frames: press fixes
 * the targets, move may turn the press into a drag, and release sends the closing events and
 * clears the targets.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

EventSystem* gCurrent = nullptr;

template <class Handler>
bool hasHandler(const SceneObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (c.isActiveAndEnabled() && dynamic_cast<Handler*>(&c) != nullptr) {
            return true;
        }
    }
    return false;
}

// The hit object or the nearest parent that takes this event.
template <class Handler>
SceneObject* handlerFor(SceneObject* hit) {
    // An object whose handlers are all inactive is passed over and the climb goes on. A Button
    // that is merely not interactable still counts as a handler, so it stops the event from
    // reaching its parents.
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (hasHandler<Handler>(t->sceneObject())) {
            return &t->sceneObject();
        }
    }
    return nullptr;
}

// Handlers may add components or deactivate things while we walk: re-read the count and
// skip whatever stopped being active.
template <class Handler, class Call>
void deliver(SceneObject* object, Call call) {
    if (object == nullptr) {
        return;
    }
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component& c = object->componentAt(i);
        if (!c.isActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(&c)) {
            call(*handler);
        }
    }
}

// Unlike the handler search, this passes over a button that is not interactable and may select one
// further up.
SceneObject* selectableFor(SceneObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        const Button* b = t->sceneObject().component<Button>();
        if (b != nullptr && b->interactable && b->isActiveAndEnabled()) {
            return &t->sceneObject();
        }
    }
    return nullptr;
}

bool isTouch(int pointerId) {
    return pointerId >= 0;
}

}  // namespace

EventSystem::EventSystem() {
    pointers_.reserve(16);
    graphics_.reserve(256);
    gCurrent = this;
}

EventSystem::~EventSystem() {
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

EventSystem* EventSystem::current() {
    return gCurrent;
}

// The collected graphics are raw pointers into the old scene, so they go together with the pointer
// states and the selection.
void EventSystem::sceneLoaded() {
    pointers_.clear();
    graphics_.clear();
    selected_.reset();
}

SceneObject* EventSystem::elementAt(Vector2 screen) const {
    // The list runs from back to front, so walking it from the end finds the topmost graphic
    // first.
    for (size_t i = graphics_.size(); i-- > 0;) {
        Graphic* g = graphics_[i];
        if (!g->raycastTarget || !g->isActiveAndEnabled()) {
            continue;
        }
        const RectTransform* rt = g->rectTransform();
        if (rt != nullptr && rt->containsScreenPoint(screen)) {
            return &g->sceneObject();
        }
    }
    return nullptr;
}

bool EventSystem::isPointerOverElement(int pointerId) const {
    const Pointer* p = findPointer(pointerId);
    return p != nullptr && p->seen && p->hovered.get() != nullptr;
}

// Finds or creates the entry. Adding one can move the others in memory, so a reference from an
// earlier call must not be kept across this.
EventSystem::Pointer& EventSystem::pointer(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) {
            return p;
        }
    }
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

const EventSystem::Pointer* EventSystem::findPointer(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

void EventSystem::beginFrame() {
    Engine* engine = Engine::current();
    if (engine == nullptr) {
        return;
    }
    order_.collect(engine->scene(), graphics_);
    for (Pointer& p : pointers_) {
        p.seen = false;
    }
    routeTouches();
    routeMouse();
    forgetEndedTouches();
}

void EventSystem::routeTouches() {
    for (const Touch& t : Input::touches()) {
        Pointer& p = pointer(t.fingerId);
        p.seen = true;
        p.button = 0;
        p.delta = t.position - p.position;
        p.position = t.position;
        p.hovered = elementAt(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                // The stored position dates from before this touch, so the difference taken above
                // would be a false jump.
                p.delta = Vector2::zero();
                press(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                move(p);
                break;
            case TouchPhase::Ended:
                // The last movement is handled first, so it can still start or continue a drag.
                // hovered is cleared only after release, which needs it to decide on the click.
                move(p);
                release(p, true);
                p.hovered.reset();
                break;
            case TouchPhase::Canceled:
                release(p, false);
                p.hovered.reset();
                break;
        }
    }
}

void EventSystem::routeMouse() {
    // While a touch is down the mouse entries are neither seen nor over anything, so a mouse
    // position that follows the finger cannot act as a second pointer.
    const bool active = Input::mousePresent() && Input::touchCount() == 0;
    SceneObject* hit = active ? elementAt(Input::pointerPosition()) : nullptr;
    for (int button = 0; button < Input::kMouseButtons; ++button) {
        Pointer& p = pointer(kMousePointerId - button);
        p.button = button;
        p.hovered = hit;
        if (!active) {
            continue;
        }
        p.seen = true;
        p.position = Input::pointerPosition();
        p.delta = Input::mouseDelta();
        if (Input::mouseButtonDown(button)) {
            press(p);
        } else if (p.pressed) {
            move(p);
        }
        // Tested apart from the press above, so a button that goes down and up within one frame
        // still gets both events and can click.
        if (Input::mouseButtonUp(button) && p.pressed) {
            release(p, true);
        }
    }
}

void EventSystem::forgetEndedTouches() {
    // A touch's entry lives one frame past its end (not over anything by then), and goes when
    // Input no longer lists it. One that vanished while pressed counts as cancelled.
    for (size_t i = pointers_.size(); i-- > 0;) {
        Pointer& p = pointers_[i];
        if (!isTouch(p.id) || p.seen) {
            continue;
        }
        // Runs before the erase so a pressed element gets its closing events; for a touch that
        // already ended it returns at once.
        release(p, false);
        pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EventSystem::press(Pointer& p) {
    SceneObject* hit = p.hovered.get();
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = p.position;
    SceneObject* down = handlerFor<PointerDownHandler>(hit);
    SceneObject* click = handlerFor<PointerClickHandler>(hit);
    // With no down handler the click handler stands in as the pressed element: it gets no down
    // event, but it is the one compared with the drag target and sent the up event.
    p.pressTarget = down != nullptr ? down : click;
    p.clickTarget = click;
    p.dragTarget = handlerFor<DragHandler>(hit);
    selected_ = selectableFor(hit);
    const PointerEvent e{p.id, p.position, p.delta, p.pressPosition, p.button};
    deliver<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(Pointer& p) {
    if (!p.pressed) {
        return;
    }
    SceneObject* drag = p.dragTarget.get();
    if (drag == nullptr) {
        return;
    }
    const PointerEvent e{p.id, p.position, p.delta, p.pressPosition, p.button};
    if (!p.dragging) {
        // A distance equal to the threshold already starts the drag: with 10 pixels, 9.9 does not
        // and 10 does.
        if (Vector2::distance(p.position, p.pressPosition) < dragThreshold) {
            return;
        }
        p.dragging = true;
        deliver<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
        // Dragging a list by a button inside it releases the button here. Clearing pressTarget
        // keeps release from sending a second up event. If one object is both pressed and dragged,
        // it can still click afterwards.
        if (p.pressTarget.get() != drag) {
            deliver<PointerUpHandler>(p.pressTarget.get(),
                                      [&](PointerUpHandler& h) { h.onPointerUp(e); });
            p.pressTarget.reset();
            p.eligibleForClick = false;
        }
    }
    if (p.delta != Vector2::zero()) {
        // The target is fetched again because the handlers called above may have destroyed it.
        deliver<DragHandler>(p.dragTarget.get(), [&](DragHandler& h) { h.onDrag(e); });
    }
}

void EventSystem::release(Pointer& p, bool mayClick) {
    if (!p.pressed) {
        return;
    }
    const PointerEvent e{p.id, p.position, p.delta, p.pressPosition, p.button};
    SceneObject* pressed = p.pressTarget.get();
    deliver<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    SceneObject* click = p.clickTarget.get();
    // Comparing handlers rather than hit graphics lets a press on a button's caption and a release
    // on its background count as one click.
    if (mayClick && p.eligibleForClick && click != nullptr &&
        handlerFor<PointerClickHandler>(p.hovered.get()) == click) {
        deliver<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    // The drag ends last, after the up and click events, and also when the touch was cancelled.
    if (p.dragging) {
        deliver<EndDragHandler>(p.dragTarget.get(), [&](EndDragHandler& h) { h.onEndDrag(e); });
    }
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressTarget.reset();
    p.clickTarget.reset();
    p.dragTarget.reset();
}

}  // namespace engine
