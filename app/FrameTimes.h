#pragma once

#include <span>

namespace app {

// How even a run of frames was: a stall is a frame over twice the median, which a player sees
// as a hitch however good the average is.
struct FrameTimes {
    double median = 0.0;
    double worst = 0.0;
    int stalls = 0;

    // times in milliseconds, in any order.
    static FrameTimes of(std::span<const double> times);
};

}  // namespace app
