/*
 * Gives a test a known start: the constructor resets process-wide engine settings, seeds and
 * tweens, then points global services at the rig's own members, and the destructor detaches them
 * again.
 */
#include "GameRig.h"

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/device/ServicesBridge.h"
#include "engine/device/Vibration.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"

namespace testsupport {

GameRig::GameRig(uint64_t seed) {
    engine::Screen::set(720, 1280);
    engine::Random::global().reseed(seed);
    engine::TweenSystem::main().killAll();
    engine::TweenSystem::main().random().reseed(seed);
    engine::RenderSettings::reset();
    engine::AudioSystem::setGlobalMute(false);
    engine::AudioSystem::setGlobalVolume(1.0f);
    engine::Prefs::install(&prefs);
    engine::Vibration::setBackend(&vibration);
    engine::ServicesBridge::setBackend(&services);
    systems.install(runner.engine());
}

// This body runs before the members are destroyed, so the globals let go of the backends while
// those still exist. A second rig alive meanwhile would lose its backends too.
GameRig::~GameRig() {
    engine::TweenSystem::main().killAll();
    systems.uninstall(runner.engine());
    engine::ServicesBridge::setBackend(nullptr);
    engine::Vibration::setBackend(nullptr);
    engine::Prefs::install(nullptr);
}

void GameRig::load(engine::SceneBuilder builder, int number) {
    runner.load(std::move(builder), number);
}

}  // namespace testsupport
