#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace scene {

// One level's town as data: what stands where. The hand-made towns are tables of it, the
// generator writes it from a level number, and TownBuilder places any of them the same way.
// Positions are world units on the ground (y = 0); the transformer stands at
// tuning::kTransformerPos and the town lies beyond it (z above it).
struct TownLayout {
    // A socket the night's cables go to: a house (its socket at its front, toward the
    // transformer, 3.6 in front of its centre), a house with lamps, or a pump.
    struct Site {
        engine::Vector3 position;
        enum class Kind { House, LampHouse, Pump } kind;
    };
    // A solid block on the ground (a hedge or a wall) that the character and the cables go
    // around. `size` is the whole extent, `centre` its middle at ground level.
    struct Obstacle {
        engine::Vector3 centre;
        engine::Vector3 size;
    };
    // A drum of spare cables: a second place to take a cable from, whose cables do not count
    // against the length allowance.
    struct Drum {
        engine::Vector3 position;
        int cables = 2;
    };
    // A pay zone and what it reveals once paid. `name` is the revealed object's name, which is
    // also its paid-for key, so it must be unique across levels.
    struct PayZone {
        enum class Reward {
            Park,      // a small park with a tree
            Fountain,  // a lit fountain
            Drum,      // a drum of spare cables by far sockets (`drum`)
            Gate,      // opens the hedge block `gate` (removed once paid), a shorter way
        };
        engine::Vector3 position;
        int32_t price = 0;
        Reward reward = Reward::Park;
        engine::Vector3 rewardAt;  // where a park or fountain appears
        std::string name;
        Drum drum;      // for Reward::Drum
        Obstacle gate;  // for Reward::Gate: the hedge block that stands until paid
    };

    int number = 1;
    std::vector<Site> sites;
    std::vector<Obstacle> obstacles;
    std::vector<Drum> drums;
    std::vector<PayZone> payZones;
    std::vector<engine::Vector3> streetLamps;
    // The cars' road runs across the town at this depth, past the stop of `pumpStop`'s pump.
    float roadZ = 0.0f;
    // Half the town's width and its far edge: trees and the car loop go just outside them.
    float halfWidth = 0.0f;
    float farZ = 0.0f;
    // The cable length allowance: after `housePerLevel[k]` lit sockets the allowance rises
    // to `ropeLengthPerLevel[k + 1]` (world units); see RopManager.
    std::vector<int> housePerLevel;
    std::vector<int> ropeLengthPerLevel;

    int socketCount() const { return static_cast<int>(sites.size()); }
    int houseCount() const;
};

}  // namespace scene
