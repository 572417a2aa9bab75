// How costs grow with the world, at 1x, 4x and 16x the work (the argument). The world grows
// the way a bigger town does: more of the same patch side by side, so density stays put and
// a cost that grows much faster than the argument is a cost that scans what is far away.
//   bodies:  per patch 16 falling boxes, 16 moving triggers, 64 static houses; a step.
//   ropes:   per patch 4 cables of 20 particles over 32 static colliders; a rope step.
//   owners:  per unit 1,000 components, each running a routine; unloading them all, and the
//            scheduler's part of that alone (every owner's routines stopped in turn).
//   cars:    the real scene with 2, 8 or 32 cars on its road; a whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopeSolver.h"

namespace {

constexpr float kPatch = 32.0f;  // metres per patch side

// Patch origins for `count` patches, laid out in a square.
std::vector<engine::Vector3> patches(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<engine::Vector3> origins;
    for (int i = 0; i < count; ++i) {
        origins.push_back(
            {static_cast<float>(i % side) * kPatch, 0.0f, static_cast<float>(i / side) * kPatch});
    }
    return origins;
}

float cell(int i, int perRow) {
    return (static_cast<float>(i % perRow) + 0.5f) * kPatch / static_cast<float>(perRow);
}

void addHouses(engine::Scene& s, engine::Vector3 origin, int count) {
    const int perRow = static_cast<int>(std::sqrt(static_cast<double>(count)));
    for (int i = 0; i < count; ++i) {
        auto& house = s.createObject("house");
        house.transform().setPosition(
            origin + engine::Vector3{cell(i, perRow), 1.0f, cell(i / perRow, perRow)});
        house.addComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
    }
}

void growthCounters(benchmark::State& state) {
    state.counters["work"] = static_cast<double>(state.range(0));
}

void BM_GrowthPhysicsBodies(benchmark::State& state) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    runner.load([&](engine::Scene& s) {
        for (const engine::Vector3& origin : patches(static_cast<int>(state.range(0)))) {
            addHouses(s, origin, 64);
            for (int i = 0; i < 16; ++i) {
                auto& box = s.createObject("box");
                box.transform().setPosition(
                    origin + engine::Vector3{cell(i, 4) + 1.0f, 4.0f, cell(i / 4, 4) - 1.5f});
                box.addComponent<engine::Rigidbody>();
                box.addComponent<engine::BoxCollider>();
                auto& mover = s.createObject("mover");
                mover.transform().setPosition(
                    origin + engine::Vector3{cell(i, 4) - 2.0f, 0.7f, cell(i / 4, 4)});
                mover.addComponent<engine::Rigidbody>().isKinematic = true;
                auto& trigger = mover.addComponent<engine::BoxCollider>();
                trigger.isTrigger = true;
                trigger.size = {1.8f, 1.4f, 3.4f};
            }
        }
    });
    runner.engine().addSystem(world);
    runner.steps(20, 0.02f);
    for (auto _ : state) {
        world.physicsStep(0.02f);
    }
    growthCounters(state);
}
BENCHMARK(BM_GrowthPhysicsBodies)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_GrowthRopesWithColliders(benchmark::State& state) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    engine::RopeSolver solver{&world};
    runner.load([&](engine::Scene& s) {
        for (const engine::Vector3& origin : patches(static_cast<int>(state.range(0)))) {
            addHouses(s, origin, 32);
            for (int r = 0; r < 4; ++r) {
                const float x = cell(r, 4);
                auto& anchor = s.createObject("anchor");
                anchor.transform().setPosition(origin + engine::Vector3{x, 3.0f, 1.0f});
                auto& end = s.createObject("end");
                end.transform().setPosition(origin + engine::Vector3{x + 2.0f, 0.5f, 30.0f});
                auto& cable = s.createObject("cable");
                auto& rope = cable.addComponent<engine::Rope>();
                rope.particleCount = 20;
                rope.setRestLength(32.0f);
                auto& first = cable.addComponent<engine::RopeAttachment>();
                first.target = &anchor.transform();
                auto& last = cable.addComponent<engine::RopeAttachment>();
                last.target = &end.transform();
                last.end = engine::RopeAttachment::End::Last;
            }
        }
    });
    runner.engine().addSystem(world);
    runner.engine().addSystem(solver);
    runner.steps(50, 0.02f);
    for (auto _ : state) {
        solver.physicsStep(0.02f);
    }
    growthCounters(state);
}
BENCHMARK(BM_GrowthRopesWithColliders)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

struct Worker : engine::Component {
    void onStart() override { startRoutine(loop()); }
    engine::Routine loop() {
        for (;;) {
            co_await engine::nextFrame();
        }
    }
};

void BM_GrowthUnloadRoutineOwners(benchmark::State& state) {
    const int owners = static_cast<int>(state.range(0)) * 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = std::make_unique<engine::HeadlessRunner>();
        runner->engine().routines().reserve(static_cast<size_t>(owners));
        runner->load([owners](engine::Scene& s) {
            for (int i = 0; i < owners; ++i) {
                s.createObject("worker").addComponent<Worker>();
            }
        });
        runner->step();
        runner->engine().registerScene(1, [](engine::Scene&) {});
        state.ResumeTiming();
        runner->engine().loadSceneNow(1);
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
    growthCounters(state);
}
BENCHMARK(BM_GrowthUnloadRoutineOwners)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The scheduler's part of an unload alone: each owner's routines stopped in turn.
void BM_GrowthStopOwnedRoutines(benchmark::State& state) {
    const int owners = static_cast<int>(state.range(0)) * 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = std::make_unique<engine::HeadlessRunner>();
        runner->engine().routines().reserve(static_cast<size_t>(owners));
        std::vector<Worker*> workers;
        runner->load([&](engine::Scene& s) {
            for (int i = 0; i < owners; ++i) {
                workers.push_back(&s.createObject("worker").addComponent<Worker>());
            }
        });
        runner->step();
        engine::RoutineScheduler& routines = runner->engine().routines();
        state.ResumeTiming();
        for (const Worker* worker : workers) {
            routines.stopOwnedBy(*worker);
        }
        state.PauseTiming();
        runner.reset();
        state.ResumeTiming();
    }
    growthCounters(state);
}
BENCHMARK(BM_GrowthStopOwnedRoutines)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
