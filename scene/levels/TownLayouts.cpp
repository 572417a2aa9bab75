/*
 * Turns a level number or a town code into a complete layout. A number first becomes a code, the
 * code picks a hand-made table or the generator, and one shared last step derives bounds, road,
 * lamps and cable allowance from the sites.
 */
#include "scene/levels/TownLayouts.h"

#include <algorithm>
#include <cmath>

#include "scene/levels/HandMadeTowns.h"
#include "scene/levels/TownCode.h"
#include "scene/levels/TownGenerator.h"
#include "scene/levels/TownReach.h"

namespace scene {

namespace {

using Kind = TownLayout::Site::Kind;

void finish(TownLayout& town) {
    float lastPumpZ = 0.0f;
    for (const TownLayout::Site& site : town.sites) {
        if (site.kind == Kind::Pump) {
            lastPumpZ = site.position.z;
        }
    }
    // Bounds only grow from what the layout brought, and must be known before the lamps, which are
    // placed from halfWidth.
    for (const auto* list : {&town.sites, &town.quietHouses}) {
        for (const TownLayout::Site& site : *list) {
            town.halfWidth = std::max(town.halfWidth, std::abs(site.position.x) + 6.0f);
            town.farZ = std::max(town.farZ, site.position.z + 6.0f);
        }
    }
    // Zero means no road was set: the pump listed last decides, so one at z 110 gives 113.5.
    if (town.roadZ == 0.0f) {
        town.roadZ = lastPumpZ + 3.5f;
    }
    if (town.number <= HandMadeTowns::kCount) {
        town.streetLamps = {
            {-5, 0, 96}, {5, 0, 96}, {-town.halfWidth + 2, 0, 108}, {town.halfWidth - 2, 0, 108}};
    } else {
        // Two more by the front road's ends, clear of the first houses.
        town.streetLamps.push_back({-town.halfWidth + 2, 0, 98.5f});
        town.streetLamps.push_back({town.halfWidth - 2, 0, 98.5f});
    }
    TownReach::fillAllowance(town);
}

}  // namespace

TownLayout TownLayouts::forLevel(int number) {
    return forCode(TownCode::of(std::max(number, 1)));
}

TownLayout TownLayouts::forCode(const TownCode& code) {
    TownLayout town = code.level <= HandMadeTowns::kCount
                          ? HandMadeTowns::level(code.level)
                          : TownGenerator::generate(code.level, code.seed);
    // Hand-made towns get their draw here too.
    town.seed = code.seed;
    finish(town);
    return town;
}

}  // namespace scene
