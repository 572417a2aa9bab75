#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/ListenerList.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds the content of one scene. Runs with lifecycle calls deferred, so components are
// configured before their onCreate.
using SceneBuilder = std::function<void(Scene&)>;

// The engine of one run: the current scene, the routines, the systems and the frame order.
// The platform loop (or a test) owns it and calls frame() with the real time that passed.
// One engine exists at a time; components reach it through their scene.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or nullptr outside a run.
    static Engine* current();

    Scene& scene() { return *scene_; }
    RoutineScheduler& routines() { return routines_; }

    void addSystem(FrameSystem& system);
    void removeSystem(FrameSystem& system);

    // Scenes by number. loadScene takes effect at the end of the current frame; loadSceneNow
    // is for start-up, outside a frame.
    void registerScene(int number, SceneBuilder builder);
    void loadScene(int number);
    void loadSceneNow(int number);
    bool hasPendingLoad() const { return pendingLoad_ >= 0; }
    // Objects (roots) kept across scene loads, with everything below them.
    void keepAcrossLoads(SceneObject& object);
    // A request to free resources nothing refers to any more; resource owners listen here.
    void unloadUnusedResources() { unloadRequested.invoke(); }
    ListenerList<> unloadRequested;

    // One frame, in this order:
    //  1. clock (unscaled delta capped, scaled delta), systems' beginFrame;
    //  2. pending onStart calls;
    //  3. zero or more fixed physics steps: components' onPhysicsStep, systems' physicsStep,
    //     routines waiting for the physics step;
    //  4. onFrame; routines waiting on a frame, seconds or a condition; systems'
    //     afterFrameSteps (tweens);
    //  5. onLateFrame; 6. systems' draw; 7. routines waiting for the end of the frame;
    //  8. deferred destroys, then a requested scene load.
    void frame(float realDeltaSeconds);

    // The app loop asks for the game to end (a quit button, the window closing).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Off: frames skip the drawing phase and run everything else (a script fast-forwarding
    // to the moment it wants drawn). On by default.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

  private:
    void performLoad(int number);

    std::unique_ptr<Scene> scene_;
    RoutineScheduler routines_;
    std::vector<FrameSystem*> systems_;
    std::map<int, SceneBuilder> builders_;
    std::vector<Ref<SceneObject>> survivors_;
    double physicsAccumulator_ = 0.0;
    int pendingLoad_ = -1;
    bool quitRequested_ = false;
    bool drawing_ = true;
};

}  // namespace engine
