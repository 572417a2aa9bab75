/*
 * Sums up frame times from a sorted copy, leaving the caller's order alone; no frames give all
 * zeros.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <vector>

namespace app {

FrameTimes FrameTimes::of(std::span<const double> times) {
    FrameTimes result;
    if (times.empty()) {
        return result;
    }
    std::vector<double> sorted(times.begin(), times.end());
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // An even count averages the middle two: 10, 12, 14, 40 give 13, so 40 is a stall.
    result.median = n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    result.worst = sorted.back();
    for (double t : sorted) {
        result.stalls += t > 2.0 * result.median ? 1 : 0;
    }
    return result;
}

}  // namespace app
