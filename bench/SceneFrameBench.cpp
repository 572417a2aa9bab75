// One frame of the whole game scene, headless: mid-day with panels working, and at night with
// the character carrying a transformer cable while earlier cables glow in the town.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/net/Network.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"
#include "play/AutoPlayer.h"
#include "scene/GameScene.h"

namespace {

constexpr const char* kProbe = "http://127.0.0.1:9/probe";

// The game run by the scripted player up to the moment a benchmark wants to measure.
struct Game {
    engine::LogCapture quiet;
    engine::ScriptedInput input;
    engine::NullAudioBackend audio;
    engine::FakeNetBackend net;
    engine::MemoryPrefsStore prefs;
    engine::HeadlessRunner runner;
    engine::EngineSystems systems{input, audio, net};
    scene::AutoPlayer player{input, 1};

    Game() {
        engine::Screen::set(720, 1280);
        engine::Random::global().reseed(1);
        engine::TweenSystem::main().killAll();
        engine::RenderSettings::reset();
        engine::Prefs::install(&prefs);
        engine::Network::setProbeUrl(kProbe);
        net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
        systems.install(runner.engine());
        runner.setInputFeeder([this](uint64_t) { player.beforeFrame(runner.scene()); });
        runner.load(&scene::GameScene::Build, scene::GameScene::kNumber);
    }
    ~Game() {
        engine::TweenSystem::main().killAll();
        systems.uninstall(runner.engine());
        engine::Prefs::install(nullptr);
    }

    template <class Done>
    void playUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            runner.step();
        }
    }
};

void BM_SceneFrameMidDay(benchmark::State& state) {
    Game game;
    game.playUntil(
        [] {
            const TimeController* clock = TimeController::Instance.get();
            return clock != nullptr && clock->Hour() >= 11 && UnlockManager::Instance &&
                   !UnlockManager::Instance->UnlockedSoler.empty();
        },
        60 * 120);
    // From here on the frame runs on its own: no taps, the clock and the station work.
    game.runner.setInputFeeder({});
    game.runner.steps(30);
    for (auto _ : state) {
        game.runner.step();
    }
}
// 600 frames (ten seconds) keep each run inside the part of the day it measures.
BENCHMARK(BM_SceneFrameMidDay)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SceneFrameNightWithCables(benchmark::State& state) {
    Game game;
    game.playUntil(
        [] {
            const RopManager* ropes = RopManager::Instance.get();
            const WireHandle* hand =
                ropes != nullptr ? ropes->scene().firstComponent<WireHandle>() : nullptr;
            return ropes != nullptr && ropes->houseLighted >= 2 && hand != nullptr &&
                   hand->calcLength;
        },
        60 * 200);
    // The character keeps walking with the stick held where the player left it.
    game.runner.setInputFeeder({});
    game.runner.steps(30);
    for (auto _ : state) {
        game.runner.step();
    }
}
BENCHMARK(BM_SceneFrameNightWithCables)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The frame that loads the next level (everything torn down and built again, the store and
// the launch counter kept), and the frame after it, which starts every new component.
void BM_SceneLevelChangeFrame(benchmark::State& state) {
    Game game;
    game.runner.setInputFeeder({});
    game.runner.steps(120);
    for (auto _ : state) {
        game.runner.engine().loadScene(scene::GameScene::kNumber);
        game.runner.step();
        if (state.range(0) == 1) {
            game.runner.step();
        }
        state.PauseTiming();
        game.runner.steps(30);
        state.ResumeTiming();
    }
}
// Argument 0: the loading frame alone; 1: with the frame after it.
BENCHMARK(BM_SceneLevelChangeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);

// The mid-day frame with the road's two cars copied to 1x, 4x or 16x as many (2, 8, 32),
// spaced along the road: how the frame grows with the traffic.
void BM_SceneFrameWithCars(benchmark::State& state) {
    Game game;
    game.playUntil(
        [] {
            const TimeController* clock = TimeController::Instance.get();
            return clock != nullptr && clock->Hour() >= 11;
        },
        60 * 120);
    game.runner.setInputFeeder({});
    engine::Scene& scene = game.runner.scene();
    std::vector<engine::SceneObject*> cars;
    scene.findAllWithTag("car", cars);
    const int copies = static_cast<int>(state.range(0)) - 1;
    for (engine::SceneObject* car : cars) {
        for (int i = 1; i <= copies; ++i) {
            const engine::Vector3 at =
                car->transform().position() + engine::Vector3{static_cast<float>(i) * 4.0f, 0, 0};
            scene.copy(*car, at, car->transform().rotation(), car->transform().parent());
        }
    }
    game.runner.steps(30);
    for (auto _ : state) {
        game.runner.step();
    }
    state.counters["cars"] = static_cast<double>(cars.size()) * static_cast<double>(copies + 1);
}
BENCHMARK(BM_SceneFrameWithCars)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
