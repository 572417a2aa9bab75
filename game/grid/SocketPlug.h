#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/grid/WireHandle.h"

// What house and pump sockets share when they take a cable from the character.
class SocketPlug {
  public:
    SocketPlug() = delete;

    // The hand-off check on a socket's trigger: when `other` is the "Player", `hand` becomes
    // its WireHandle (none if it has none), and the result says whether that hand carries a
    // transformer cable the socket may take (an end, and not from a battery).
    static bool offersCable(engine::Collider& other, engine::Ref<WireHandle>& hand);

    // The carried end becomes a child of `point` (keeping its world pose) and glides onto it,
    // its running light starts, and the hand is emptied: no end, no rope, no length check.
    // Without a plug point the end rides on `socket` itself.
    static void takeEnd(WireHandle& hand, engine::Transform& socket, engine::Transform* point);

    // A copy of RopManager's plug-in burst at `position`, unrotated, under `parent`, playing.
    // The template may sit hidden in the scene; the copy is shown.
    static void playBurst(engine::Transform& parent, engine::Vector3 position);
};
