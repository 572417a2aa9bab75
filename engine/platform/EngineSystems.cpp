/*
 * Connects the three backends to their systems, then adds the eight frame systems to an engine and
 * removes them in exactly the reverse order.
 */
#include "engine/platform/EngineSystems.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

EngineSystems::EngineSystems(InputBackend& inputBackend, AudioBackend& audioBackend,
                             NetBackend& netBackend)
    : input(inputBackend) {
    audio.setBackend(audioBackend);
    net.setBackend(netBackend);
}

EngineSystems::~EngineSystems() = default;

void EngineSystems::install(Engine& engine) {
    engine.addSystem(input);
    engine.addSystem(events);
    engine.addSystem(net);
    engine.addSystem(prefsSync);
    engine.addSystem(physics);
    engine.addSystem(ropes);
    // This system comes from TweenSystem::main() and is not a member, so destroying this object
    // does not end it; uninstall has to take it out.
    engine.addSystem(TweenSystem::main());
    engine.addSystem(audio);
}

void EngineSystems::uninstall(Engine& engine) {
    engine.removeSystem(audio);
    engine.removeSystem(TweenSystem::main());
    engine.removeSystem(ropes);
    engine.removeSystem(physics);
    engine.removeSystem(prefsSync);
    engine.removeSystem(net);
    engine.removeSystem(events);
    engine.removeSystem(input);
}

}  // namespace engine
