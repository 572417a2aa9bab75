#pragma once

#include <cstdint>
#include <string_view>

// The tags a contact relay can filter on. The tag text compared with a scene object's tag is
// the member's name, letter for letter, so these names must exist as tags where a relay is
// used.
enum class AllTags : int32_t {
    None = 0,
    Player = 1,
    Childs = 2,
    CollidingObstacle = 3,
    RampEntrance = 4,
    Ramp = 5,
    Gap = 6,
    Boss = 7,
    BossWeapon = 8,
};

// The member's name; empty for a value outside the members (a damaged scene value), which
// then matches no object at all.
constexpr std::string_view AllTagsName(AllTags tag) {
    switch (tag) {
        case AllTags::None:
            return "None";
        case AllTags::Player:
            return "Player";
        case AllTags::Childs:
            return "Childs";
        case AllTags::CollidingObstacle:
            return "CollidingObstacle";
        case AllTags::RampEntrance:
            return "RampEntrance";
        case AllTags::Ramp:
            return "Ramp";
        case AllTags::Gap:
            return "Gap";
        case AllTags::Boss:
            return "Boss";
        case AllTags::BossWeapon:
            return "BossWeapon";
    }
    return {};
}
