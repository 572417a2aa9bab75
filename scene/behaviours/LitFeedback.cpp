/*
 * Watches the sockets for a change from open to closed and answers with a sound, a vibration and a
 * rising pop-up. Each frame compares the current state with the stored wasLit, then popLeft drives
 * the pop-up until it is hidden. A resync between a restore and the next frame is what keeps
 * restored sockets quiet.
 */
#include "scene/behaviours/LitFeedback.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/AudioManager.h"
#include "game/flow/VibrationType.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"

namespace scene {

namespace {

// Where a "+1" starts over the socket's object and how fast it rises, world units (per second).
constexpr float kPopHeight = 4.5f;
constexpr float kRiseSpeed = 2.0f;

}  // namespace

bool LitFeedback::isLit(const Socket& socket) {
    if (const Holder* house = socket.house.get()) {
        return !house->isOpen;
    }
    if (const HolderPump* pump = socket.pump.get()) {
        return !pump->isOpen;
    }
    // An entry with neither a house nor a pump counts as unlit.
    return false;
}

void LitFeedback::resync() {
    for (Socket& socket : sockets) {
        socket.wasLit = isLit(socket);
    }
}

void LitFeedback::onFrame() {
    const float dt = engine::Time::delta();
    for (Socket& socket : sockets) {
        const bool lit = isLit(socket);
        if (lit && !socket.wasLit) {
            celebrate(socket);
        }
        // Stored on going dark too, so a socket that opens and closes again celebrates again.
        socket.wasLit = lit;
        if (socket.popLeft <= 0.0f) {
            continue;
        }
        socket.popLeft = std::max(0.0f, socket.popLeft - dt);
        if (socket.pop) {
            // With popSeconds 1.2 and 0.9 left, 0.3 seconds have passed: risen is 0.6 and the
            // height 5.1.
            const float risen = (popSeconds - socket.popLeft) * kRiseSpeed;
            socket.pop->transform().setLocalPosition({0, kPopHeight + risen, 0});
        }
        if (socket.popLeft <= 0.0f && socket.pop) {
            socket.pop->setActive(false);
        }
    }
}

void LitFeedback::celebrate(Socket& socket) {
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->PlayTrivialSounds(chime);
        audio->MakeVibrate(VibrationType::Low);
    }
    if (engine::SceneObject* pop = socket.pop.get()) {
        // Re-enabling restarts the rise and the fade.
        pop->setActive(false);
        pop->setActive(true);
        socket.popLeft = popSeconds;
    }
}

int LitFeedback::popsShown() const {
    int shown = 0;
    for (const Socket& socket : sockets) {
        shown += socket.pop && socket.pop->activeInHierarchy() ? 1 : 0;
    }
    return shown;
}

}  // namespace scene
