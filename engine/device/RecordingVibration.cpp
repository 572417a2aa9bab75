/*
 * Filters the recorded calls down to the timed pulses and returns their durations as a copy.
 */
#include "engine/device/RecordingVibration.h"

namespace engine {

std::vector<int64_t> RecordingVibration::durations() const {
    std::vector<int64_t> out;
    for (const Call& call : calls) {
        if (call.kind == Kind::Duration) {
            out.push_back(call.milliseconds);
        }
    }
    return out;
}

}  // namespace engine
