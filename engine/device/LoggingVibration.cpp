/*
 * Turns each vibration request into one log line; durations are written as given, without a range
 * check, so zero and negative values show too.
 */
#include "engine/device/LoggingVibration.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void LoggingVibration::vibrate(int64_t milliseconds) {
    Log::info("vibrate " + std::to_string(milliseconds) + " ms");
}

void LoggingVibration::vibrateDefault() {
    Log::info("vibrate (device default)");
}

void LoggingVibration::cancel() {
    Log::info("vibrate cancel");
}

}  // namespace engine
