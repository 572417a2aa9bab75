#include "scene/levels/HandMadeTowns.h"

#include <string>

#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using Kind = TownLayout::Site::Kind;
using Reward = TownLayout::PayZone::Reward;
namespace tn = tuning;

// The small town: four houses and a pump within easy reach of the transformer.
const TownLayout::Site kSmallTown[] = {
    {{-9, 0, 101}, Kind::House}, {{9, 0, 102}, Kind::LampHouse}, {{-15, 0, 111}, Kind::House},
    {{1, 0, 112}, Kind::House},  {{16, 0, 112}, Kind::Pump},
};

// The larger town: more houses further out, two pumps. Seven sockets: a person who follows
// the guide walks about 8 s a socket, so two nights hold them with a mishap to spare.
const TownLayout::Site kLargeTown[] = {
    {{-8, 0, 100}, Kind::House}, {{8, 0, 100}, Kind::LampHouse}, {{-18, 0, 104}, Kind::House},
    {{19, 0, 105}, Kind::Pump},  {{0, 0, 110}, Kind::House},     {{-12, 0, 114}, Kind::LampHouse},
    {{-22, 0, 116}, Kind::Pump},
};

// Both towns keep a park and a fountain behind two pay zones by the transformer.
void addParkAndFountain(TownLayout& town) {
    const std::string level = "_L" + std::to_string(town.number);
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -6.0f : 6.0f;
        TownLayout::PayZone zone;
        zone.position = {x, 0, 92};
        zone.price = tn::kPayZonePrice * town.number;
        zone.reward = i == 0 ? Reward::Park : Reward::Fountain;
        zone.rewardAt = {x * 3.2f, 0, 124};
        zone.name = (i == 0 ? "Park" : "Fountain") + level;
        town.payZones.push_back(zone);
    }
}

}  // namespace

TownLayout HandMadeTowns::level(int number) {
    TownLayout town;
    town.number = number == 2 ? 2 : 1;
    if (town.number == 1) {
        town.sites.assign(std::begin(kSmallTown), std::end(kSmallTown));
    } else {
        town.sites.assign(std::begin(kLargeTown), std::end(kLargeTown));
        // The pump and the lamp house on the far left lie beyond the first allowances.
        town.drums.push_back({tn::kSpareDrumPos, tn::kSpareCables});
    }
    addParkAndFountain(town);
    return town;
}

}  // namespace scene
