/*
 * Reads the system clock as whole Unix seconds.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace engine {

int64_t WallClock::systemSeconds() {
    using namespace std::chrono;
    // The cast truncates toward zero, so 1.9 s gives 1.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
