/*
 * Picks the source of a town by level number, then completes it in one shared pass. The allowance
 * step at its end measures walks around the sites, obstacles, drums and gates, so all of these
 * must be in place before it.
 */
#include "scene/levels/TownLayouts.h"

#include <algorithm>
#include <cmath>

#include "scene/levels/HandMadeTowns.h"
#include "scene/levels/TownGenerator.h"
#include "scene/levels/TownReach.h"

namespace scene {

namespace {

using Kind = TownLayout::Site::Kind;

void finish(TownLayout& town) {
    town.halfWidth = 0.0f;
    town.farZ = 0.0f;
    float lastPumpZ = 0.0f;
    for (const TownLayout::Site& site : town.sites) {
        town.halfWidth = std::max(town.halfWidth, std::abs(site.position.x) + 6.0f);
        town.farZ = std::max(town.farZ, site.position.z + 6.0f);
        if (site.kind == Kind::Pump) {
            lastPumpZ = site.position.z;
        }
    }
    // A depth of 0 means no road was set, and the last pump in list order decides: level 2 lists
    // pumps at z 105 and 116, so its road runs at 119.5.
    if (town.roadZ == 0.0f) {
        town.roadZ = lastPumpZ + 3.5f;
    }
    if (town.streetLamps.empty()) {
        town.streetLamps = {
            {-5, 0, 96}, {5, 0, 96}, {-town.halfWidth + 2, 0, 108}, {town.halfWidth - 2, 0, 108}};
    }
    TownReach::fillAllowance(town);
}

}  // namespace

TownLayout TownLayouts::forLevel(int number) {
    TownLayout town = number <= HandMadeTowns::kCount ? HandMadeTowns::level(number)
                                                      : TownGenerator::generate(number);
    finish(town);
    return town;
}

}  // namespace scene
