#pragma once

#include <cstdint>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/device/CountingServices.h"
#include "engine/device/RecordingVibration.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace testsupport {

// A whole engine for game tests: the headless runner with every system in its working
// order, scripted input, silent audio, scripted web replies, a fresh memory store for saved
// progress, recorded vibration and counted services calls. Shared state the game reaches
// through statics (time, tweens, the random source, render settings) starts clean, so tests
// do not see each other. The screen is a 720 x 1280 phone in portrait.
//
//   testsupport::GameRig rig;
//   rig.load([&](engine::Scene& s) { ... });
//   rig.input.tap({100, 200});
//   rig.steps(10);
class GameRig {
  public:
    explicit GameRig(uint64_t seed = 1);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // Registers `builder` as scene `number` and loads it now.
    void load(engine::SceneBuilder builder, int number = 0);
    void step(float delta = engine::HeadlessRunner::kFrame60) { runner.step(delta); }
    void steps(int count, float delta = engine::HeadlessRunner::kFrame60) {
        runner.steps(count, delta);
    }
    void runFor(double seconds, float delta = engine::HeadlessRunner::kFrame60) {
        runner.runFor(seconds, delta);
    }
    engine::Engine& engine() { return runner.engine(); }
    engine::Scene& scene() { return runner.scene(); }

    engine::ScriptedInput input;
    engine::NullAudioBackend audio;
    engine::FakeNetBackend net;
    engine::MemoryPrefsStore prefs;
    engine::RecordingVibration vibration;
    engine::CountingServices services;
    engine::HeadlessRunner runner;
    engine::EngineSystems systems{input, audio, net};
};

}  // namespace testsupport
