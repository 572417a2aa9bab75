#pragma once

#include <vector>

#include "scene/levels/TownLayout.h"

namespace scene {

// How far a cable from the transformer must run to reach each socket of a town, going around
// everything solid (houses, pumps, hedges, closed gates, drums, the transformer), and the
// length allowance table that makes every socket reachable.
//
// The walk is measured on a WalkGrid (integer costs, the same on every build and platform);
// solids are grown by the character's radius.
class TownReach {
  public:
    // The cable length (world units) each site of `town` needs, in the order of its sites:
    // the walk from the transformer's cable side to the edge of the socket's trigger. A site
    // that no walk reaches gets kUnreachable.
    static std::vector<float> cableLengths(const TownLayout& town);

    // Fills the town's allowance tables: the allowance rises with every lit socket, never
    // below `base(lit)` (the designer's table, see baseAllowance), and with k sockets lit it
    // reaches every one of the k + 1 sockets nearest the transformer (in a straight line, the
    // way a player sees them), so lighting them nearest first always works.
    static void fillAllowance(TownLayout& town);

    // Whether every socket can be lit in turn, nearest first, with the town's tables.
    static bool everySocketReachable(const TownLayout& town);

    // The designer's allowance with `lit` sockets lit (tuning's house levels and lengths).
    static int baseAllowance(int lit);

    // The allowance in force after `lit` sockets are lit with the town's tables.
    static int allowanceAt(const TownLayout& town, int lit);

    // Where a site's socket (a house's front post, a pump's trigger) stands, which way its front
    // looks, and the ground it covers (x by z) as the walk sees it.
    static engine::Vector3 socketOf(const TownLayout::Site& site);
    static engine::Vector3 frontOf(const TownLayout::Site& site);
    static engine::Vector3 footprint(const TownLayout::Site& site);

    // Points along every socket's shortest walk from the transformer, about three units apart:
    // what must stay clear of anything that would stand in a cable's way.
    static std::vector<engine::Vector3> shortestWays(const TownLayout& town);

    static constexpr float kUnreachable = 1.0e9f;

  private:
    static std::vector<int> nearestFirst(const TownLayout& town);
};

}  // namespace scene
