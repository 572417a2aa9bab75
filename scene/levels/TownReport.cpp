/*
 * Boils a town's walk ratio and cable lengths down to integers, then prints them as one line of
 * text.
 */
#include "scene/levels/TownReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "scene/levels/TownGenerator.h"
#include "scene/levels/TownReach.h"

namespace scene {

TownReport::Figures TownReport::figures(const TownLayout& town) {
    Figures out;
    out.sockets = town.socketCount();
    out.walkRatio = TownGenerator::walkRatio(town);
    std::vector<int> tenths;
    for (float length : TownReach::cableLengths(town)) {
        tenths.push_back(static_cast<int>(std::lround(length * 10.0f)));
    }
    // Without any cable lengths the longest and median stay 0; back() on an empty vector would be
    // undefined.
    if (tenths.empty()) {
        return out;
    }
    std::sort(tenths.begin(), tenths.end());
    const size_t n = tenths.size();
    out.longest = tenths.back();
    // An even count averages the middle pair, dropping any half: 200 and 215 give 207.
    out.median = n % 2 == 1 ? tenths[n / 2] : (tenths[n / 2 - 1] + tenths[n / 2]) / 2;
    return out;
}

std::string TownReport::line(const TownLayout& town) {
    const Figures f = figures(town);
    char text[160];
    // %02d keeps a ratio of 105 as 1.05; adding 5 before dividing rounds the tenths, so 315 prints
    // as 32.
    std::snprintf(
        text, sizeof text,
        "level %d: form %s, new %s, sockets %d, walk/night %d.%02d, longest %d, median %d",
        town.number, town.form.c_str(), town.newThing.c_str(), f.sockets, f.walkRatio / 100,
        f.walkRatio % 100, (f.longest + 5) / 10, (f.median + 5) / 10);
    return text;
}

}  // namespace scene
