/*
 * Times three costs of the same cable scene separately: the rope solver's step, the rebuilding of
 * the rope tubes and the physics world's step. Each benchmark builds its own CableScene, whose
 * constructor fills the scene, registers the systems and runs it for a while. The timed loops then
 * call one part directly instead of stepping the whole engine.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopePath.h"
#include "engine/rope/RopeRenderer.h"
#include "engine/rope/RopeSolver.h"

namespace {

// A night's cabling: 20 cables of 40 particles across a town of 200 houses. Budget: all ropes
// step in under 0.2 ms.
struct CableScene {
    engine::HeadlessRunner runner;
    // Declared before the solver, whose initializer takes its address.
    engine::PhysicsWorld world;
    engine::RopeSolver solver{&world};
    // Borrowed pointers to components that belong to the scene, usable only while it stays loaded.
    std::vector<engine::RopeRenderer*> tubes;

    CableScene() {
        runner.load([&](engine::Scene& s) {
            for (int i = 0; i < 200; ++i) {
                auto& house = s.createObject("house");
                // 20 columns and 10 rows, 4 apart: x runs from -40 to 36 and z from -20 to 16.
                house.transform().setPosition({static_cast<float>(i % 20) * 4.0f - 40.0f, 1.0f,
                                               static_cast<float>(i / 20) * 4.0f - 20.0f});
                house.addComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
            }
            for (int r = 0; r < 20; ++r) {
                auto& anchor = s.createObject("anchor");
                anchor.transform().setPosition(
                    {static_cast<float>(r) * 3.0f - 30.0f, 2.5f, -19.0f});
                auto& end = s.createObject("end");
                end.transform().setPosition({static_cast<float>(r) * 3.0f - 28.0f, 0.5f, 0.0f});
                auto& cable = s.createObject("cable");
                auto& rope = cable.addComponent<engine::Rope>();
                rope.particleCount = 40;
                // The ends are about 19.2 apart (2 across, 2 down, 19 along), so a length of 22
                // leaves slack to sag among the houses.
                rope.setRestLength(22.0f);
                auto& first = cable.addComponent<engine::RopeAttachment>();
                first.target = &anchor.transform();
                auto& last = cable.addComponent<engine::RopeAttachment>();
                last.target = &end.transform();
                last.end = engine::RopeAttachment::End::Last;
                last.kind = engine::RopeAttachment::Kind::Dynamic;
                cable.addComponent<engine::RopePath>();
                tubes.push_back(&cable.addComponent<engine::RopeRenderer>());
            }
        });
        runner.engine().addSystem(world);
        runner.engine().addSystem(solver);
        // One simulated second, 50 steps of 0.02, lets the cables move away from their starting
        // shape before anything is timed.
        runner.steps(50, 0.02f);
    }
};

void BM_RopeStepTwentyCablesOfForty(benchmark::State& state) {
    CableScene scene;
    for (auto _ : state) {
        scene.solver.physicsStep(0.02f);
    }
    // Every particle of every cable, once per constraint pass of every substep.
    const engine::Rope& rope = *scene.tubes.front()->sceneObject().component<engine::Rope>();
    // The settings are read from the first cable, which is enough because all twenty are set up
    // alike. With 2 substeps and 3 iterations this would be 800 * 6 = 4800 particle passes a step.
    const double passes = 20.0 * 40.0 * rope.substeps * rope.solverIterations;
    state.counters["ns_per_particle_pass"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * passes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RopeStepTwentyCablesOfForty)->Unit(benchmark::kMicrosecond);

void BM_RopeTubeExtrudeTwenty(benchmark::State& state) {
    CableScene scene;
    for (auto _ : state) {
        // No step runs between rebuilds, so every iteration extrudes the same rope shapes.
        for (engine::RopeRenderer* tube : scene.tubes) {
            tube->rebuild();
        }
    }
}
BENCHMARK(BM_RopeTubeExtrudeTwenty)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepTwoHundredColliders(benchmark::State& state) {
    CableScene scene;
    for (auto _ : state) {
        // Calls the world alone, so the solver's work on the cables is not in this figure.
        scene.world.physicsStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepTwoHundredColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
