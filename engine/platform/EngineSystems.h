#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefsSyncSystem.h"
#include "engine/rope/RopeSolver.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class AudioBackend;
class InputBackend;
class NetBackend;

// Every frame system the game runs on, added to an engine in the one order that works:
// input before the UI events that read it, web replies before the routines that wait on
// them, physics before the ropes that collide with it, tweens after the frame steps.
// Each app loop (desktop, web, headless) and every whole-game test makes one of these with
// its own backends; the game code never knows which.
class EngineSystems {
  public:
    EngineSystems(InputBackend& input, AudioBackend& audio, NetBackend& net);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    void install(Engine& engine);
    void uninstall(Engine& engine);

    InputSystem input;
    EventSystem events;
    NetSystem net;
    PhysicsWorld physics;
    RopeSolver ropes{&physics};
    AudioSystem audio;
    PrefsSyncSystem prefsSync;
};

}  // namespace engine
