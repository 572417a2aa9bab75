#pragma once

#include <cstdint>
#include <vector>

#include "engine/device/VibrationBackend.h"

namespace engine {

// Keeps every request, for tests to compare with what the game should have asked for.
class RecordingVibration : public VibrationBackend {
  public:
    enum class Kind : uint8_t { Duration, Default, Cancel };
    struct Call {
        Kind kind = Kind::Duration;
        int64_t milliseconds = 0;  // only for Kind::Duration
        bool operator==(const Call&) const = default;
    };

    void vibrate(int64_t milliseconds) override { calls.push_back({Kind::Duration, milliseconds}); }
    void vibrateDefault() override { calls.push_back({Kind::Default, 0}); }
    void cancel() override { calls.push_back({Kind::Cancel, 0}); }

    // The durations of the timed pulses, in order (default buzzes and cancels left out).
    std::vector<int64_t> durations() const;
    void clear() { calls.clear(); }

    std::vector<Call> calls;
};

}  // namespace engine
