/*
 * Counts the sites that are not pumps, lamp houses included.
 */
#include "scene/levels/TownLayout.h"

namespace scene {

int TownLayout::houseCount() const {
    int houses = 0;
    for (const Site& site : sites) {
        houses += site.kind == Site::Kind::Pump ? 0 : 1;
    }
    return houses;
}

}  // namespace scene
