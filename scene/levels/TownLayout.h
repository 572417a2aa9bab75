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
        // Which way the front (and its socket) looks: toward the transformer (-z) or toward a
        // street at the house's side. Never away from the night camera (+z), where the house
        // itself would hide its socket.
        enum class Facing { South, West, East } facing = Facing::South;
        // Houses of one district share a family of colours and shapes (below 0: each house
        // its own look, as in the hand-made towns).
        int district = -1;
    };
    // A solid block on the ground (a hedge or a wall) that the character and the cables go
    // around. `size` is the whole extent, `centre` its middle at ground level.
    struct Obstacle {
        engine::Vector3 centre;
        engine::Vector3 size;
        // How it is drawn; all of them stop the character and the cables alike.
        enum class Kind { Hedge, Fence, Water, Wall } kind = Kind::Hedge;
    };
    // What is only drawn on the ground and stops nothing: streets, greens, bridges, squares.
    struct Feature {
        enum class Kind { Street, Green, Bridge, Square } kind;
        engine::Vector3 centre;
        engine::Vector3 size;  // x by z; y unused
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
    // The generator's draw: with the number it names the town (TownCode).
    uint32_t seed = 0;
    // The street pattern a player tells the town by ("crossroads", "loop", ...), what this
    // level brings for the first time ("-" when nothing) and the guide's words about it.
    std::string form = "village";
    std::string newThing = "-";
    std::string lesson;
    std::vector<Site> sites;
    // Houses that need no cable (their power comes from elsewhere): they fill the streets a
    // town's sockets leave, so its form reads whole, and they stand in the way like any house.
    std::vector<Site> quietHouses;
    std::vector<Feature> features;
    std::vector<Obstacle> obstacles;
    std::vector<Drum> drums;
    std::vector<PayZone> payZones;
    std::vector<engine::Vector3> streetLamps;
    // Terraced: the houses of a row stand wall to wall, all of one width.
    bool joined = false;
    // Parked cars (solid); empty: one at each side of the town's front.
    std::vector<engine::Vector3> parkedCars;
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
