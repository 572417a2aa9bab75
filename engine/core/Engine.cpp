/*
 * Drives a run frame by frame: frame() advances the clock, then passes control in a fixed order
 * between the registered systems, the scene and the routine scheduler. Scenes come from builders
 * stored by number, and a load requested during a frame waits in pendingLoad_ until that frame's
 * work is over. performLoad() then swaps the scenes, carrying the kept roots across. Systems are
 * held as plain pointers, so each must be removed before it is destroyed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* liveEngine = nullptr;
// Physics steps tolerate this much rounding in the accumulated time, so that frames of
// exactly 0.02 s never lose a step to float error.
constexpr double kStepTolerance = 1e-6;
}  // namespace

Engine::Engine() {
    if (liveEngine != nullptr) {
        Log::error("a second engine was created; the newest one is current");
    }
    liveEngine = this;
    Time::reset();
    systems_.reserve(16);
    survivors_.reserve(8);
    scene_ = std::make_unique<Scene>(*this, -1);
}

Engine::~Engine() {
    // The scene goes first: its components' last calls may still stop routines.
    scene_.reset();
    routines_.stopAll();
    if (liveEngine == this) {
        liveEngine = nullptr;
    }
}

Engine* Engine::current() {
    return liveEngine;
}

void Engine::addSystem(FrameSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Engine::removeSystem(FrameSystem& system) {
    std::erase(systems_, &system);
}

void Engine::registerScene(int number, SceneBuilder builder) {
    builders_[number] = std::move(builder);
}

void Engine::loadScene(int number) {
    // There is one slot: the last request in a frame wins, and a negative number counts as none.
    pendingLoad_ = number;
}

void Engine::loadSceneNow(int number) {
    pendingLoad_ = -1;
    performLoad(number);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    // Keeping a child keeps its whole tree, and a root already listed is not added twice.
    SceneObject& root = object.transform().root().sceneObject();
    for (const Ref<SceneObject>& kept : survivors_) {
        if (kept == &root) {
            return;
        }
    }
    survivors_.emplace_back(&root);
}

void Engine::performLoad(int number) {
    const auto builder = builders_.find(number);
    if (builder == builders_.end()) {
        Log::error("scene " + std::to_string(number) + " does not exist; staying in this scene");
        return;
    }
    auto next = std::make_unique<Scene>(*this, number);
    // Levels are rebuilt much alike: the next one gets the room the last one needed.
    if (scene_ != nullptr) {
        next->reserve(scene_->objectCount(), scene_->componentCount());
    }
    std::erase_if(survivors_, [](const Ref<SceneObject>& kept) { return !kept; });
    for (const Ref<SceneObject>& kept : survivors_) {
        SceneObject* object = kept.get();
        // An object given a parent since it was kept is no longer a root and is not moved by
        // itself.
        if (object != nullptr && object->transform().parent() == nullptr) {
            scene_->moveTree(*object, *next);
        }
    }
    std::unique_ptr<Scene> previous = std::move(scene_);
    scene_ = std::move(next);
    // By now scene_ names the new scene and the kept trees have left the old one, so its teardown
    // does not take them along.
    previous.reset();
    {
        Scene::DeferLifecycle defer(*scene_);
        builder->second(*scene_);
    }
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->sceneLoaded();
    }
}

void Engine::frame(float realDeltaSeconds) {
    Time::beginFrame(realDeltaSeconds);
    // Loops by index, since a system added during a call may reallocate the vector.
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->beginFrame();
    }
    scene_->runStarts();

    physicsAccumulator_ += Time::delta();
    // With a 0.02 s step and nothing carried in, 0.05 s runs two steps and leaves 0.01 s. The
    // tolerance may leave the remainder just below zero, which the next frame makes up.
    while (physicsAccumulator_ + kStepTolerance >= Time::kFixedDelta) {
        physicsAccumulator_ -= Time::kFixedDelta;
        Time::beginPhysicsStep();
        scene_->runPhysicsSteps();
        for (size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->physicsStep(Time::kFixedDelta);
        }
        routines_.resumePhysicsStepWaiters();
        Time::endPhysicsStep();
    }

    scene_->runFrameSteps();
    routines_.resumeFrameWaiters();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->afterFrameSteps(Time::delta(), Time::unscaledDelta());
    }
    scene_->runLateFrameSteps();
    for (size_t i = 0; i < systems_.size() && drawing_; ++i) {
        systems_[i]->draw();
    }
    routines_.resumeEndOfFrameWaiters();
    scene_->flushDestroys();

    if (pendingLoad_ >= 0) {
        const int number = pendingLoad_;
        // Cleared first, so a loadScene call made while the new scene is built stays pending for
        // the next frame.
        pendingLoad_ = -1;
        performLoad(number);
    }
}

}  // namespace engine
