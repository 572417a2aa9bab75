/*
 * Shared support for UI tests: a component that records pointer events and a scene harness that
 * drives input without a window. Scripted input feeds the input system, which the engine steps
 * along with the event system, and recorders on scene objects note what reaches them. The static
 * builders create canvases, plain elements and images inside a scene that is being loaded.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Writes every pointer event it takes as "<object>:<event>" into a shared log.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
  public:
    // Both sinks belong to the test and must outlive the events sent here. Several recorders can
    // share one log, which then shows the order of events across objects; a null sink is skipped.
    std::vector<std::string>* log = nullptr;
    std::vector<PointerEvent>* events = nullptr;

    void onPointerDown(const PointerEvent& e) override { record("down", e); }
    void onPointerUp(const PointerEvent& e) override { record("up", e); }
    void onPointerClick(const PointerEvent& e) override { record("click", e); }
    void onBeginDrag(const PointerEvent& e) override { record("begin", e); }
    void onDrag(const PointerEvent& e) override { record("drag", e); }
    void onEndDrag(const PointerEvent& e) override { record("end", e); }

  private:
    // On an object named "Button", a press followed by a release adds "Button:down" and
    // "Button:up".
    void record(std::string_view what, const PointerEvent& e) {
        if (log != nullptr) {
            log->push_back(sceneObject().name() + ":" + std::string(what));
        }
        if (events != nullptr) {
            events->push_back(e);
        }
    }
};

// An 800 x 600 screen with the input and event systems stepped by a headless engine.
class UiTestScene {
  public:
    UiTestScene() {
        Screen::set(800, 600);
        runner.engine().addSystem(input);
        runner.engine().addSystem(events);
    }
    ~UiTestScene() {
        // The engine is given these systems by reference, so they are taken out here, in reverse
        // order, while every member still exists.
        runner.engine().removeSystem(events);
        runner.engine().removeSystem(input);
    }

    static Canvas& canvas(Scene& scene, std::string_view name, int sortingOrder = 0) {
        SceneObject& object = scene.createObject(name);
        Canvas& c = object.addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A fixed-size element anchored at its parent's centre, pivot at its centre.
    static RectTransform& element(Scene& scene, std::string_view name, Transform& parent,
                                  Vector2 centre, Vector2 size) {
        SceneObject& object = scene.createObject(name, &parent);
        RectTransform& rt = object.addComponent<RectTransform>();
        rt.sizeDelta = size;
        rt.setAnchoredPosition(centre);
        return rt;
    }
    // Returns the Image; the RectTransform made by element() sits on the same object.
    static Image& image(Scene& scene, std::string_view name, Transform& parent, Vector2 centre,
                        Vector2 size) {
        return element(scene, name, parent, centre, size).sceneObject().addComponent<Image>();
    }

    // Members are built in this order and destroyed in reverse. The input system takes the script
    // in its constructor, so the script has to come first. The runner comes last and so goes
    // first.
    ScriptedInput script;
    InputSystem input{script};
    EventSystem events;
    HeadlessRunner runner;
};

}  // namespace engine
