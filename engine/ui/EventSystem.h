#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

class Graphic;
class SceneObject;

// Routes the frame's pointers (Input's touches, and the mouse while no touch is down) to UI
// elements. Add it to the engine after the InputSystem; it works in beginFrame, so handlers
// run before the frame's steps and every component sees the same routing results.
//
// Each pointer hits the topmost graphic under it that is a raycast target (UiDrawOrder,
// front to back). Events go to the nearest object, from the hit one up through its parents,
// with a component implementing the handler:
//  - press: PointerDownHandler; the press first selects the nearest interactable Button (or
//    clears the selection), so a handler that wants its own object selected calls
//    setSelected from onPointerDown;
//  - moving past dragThreshold pixels from the press: BeginDragHandler, then DragHandler on
//    every frame the pointer moves, EndDragHandler on release. The drag stays with the
//    element it began on wherever the pointer goes. When the dragged element is not the
//    pressed one, the press ends there (PointerUpHandler) and will not click;
//  - release: PointerUpHandler on the pressed element, then PointerClickHandler if the
//    pointer is over the same click handler it pressed. A cancelled touch does not click.
// One live instance at a time: current().
class EventSystem : public FrameSystem {
  public:
    // The mouse's pointers: kMousePointerId - button (so -1 left, -2 right, -3 middle).
    static constexpr int kMousePointerId = -1;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    float dragThreshold = 10.0f;  // pixels

    void beginFrame() override;
    void sceneLoaded() override;

    // The mouse pointer (the left button's) is over a raycast target.
    bool isPointerOverElement() const { return isPointerOverElement(kMousePointerId); }
    // That pointer (a finger id, or a mouse pointer id) is live this frame and over a raycast
    // target. A touch stops being over anything in the frame it ends.
    bool isPointerOverElement(int pointerId) const;
    SceneObject* currentSelected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_ = object; }
    // The object of the topmost raycast target at this screen point, or nullptr (uses the
    // draw order collected this frame).
    SceneObject* elementAt(Vector2 screen) const;

  private:
    struct Pointer {
        int id = 0;
        int button = 0;
        bool seen = false;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 position;
        Vector2 delta;
        Vector2 pressPosition;
        Ref<SceneObject> hovered;
        Ref<SceneObject> pressTarget;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
    };

    Pointer& pointer(int id);
    const Pointer* findPointer(int id) const;
    void routeTouches();
    void routeMouse();
    void press(Pointer& p);
    void move(Pointer& p);
    void release(Pointer& p, bool mayClick);
    void forgetEndedTouches();

    std::vector<Pointer> pointers_;
    std::vector<Graphic*> graphics_;  // this frame's draw order
    UiDrawOrder order_;
    Ref<SceneObject> selected_;
};

}  // namespace engine
