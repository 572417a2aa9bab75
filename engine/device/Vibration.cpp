/*
 * Sends each pulse through backend(), which picks the installed backend or a lazily built logging
 * one at every call. Named pulses are plain timed requests with fixed lengths, so a backend cannot
 * tell pop() from vibrate(15).
 */
#include "engine/device/Vibration.h"

#include "engine/device/LoggingVibration.h"

namespace engine {

namespace {
// Null selects the logging default.
VibrationBackend* gBackend = nullptr;

LoggingVibration& loggingDefault() {
    static LoggingVibration backend;
    return backend;
}
}  // namespace

void Vibration::setBackend(VibrationBackend* backend) {
    gBackend = backend;
}

VibrationBackend& Vibration::backend() {
    return gBackend != nullptr ? *gBackend : loggingDefault();
}

void Vibration::vibrate(int64_t milliseconds) {
    backend().vibrate(milliseconds);
}

void Vibration::pop() {
    backend().vibrate(kPopMilliseconds);
}

void Vibration::peek() {
    backend().vibrate(kPeekMilliseconds);
}

void Vibration::vibrateDefault() {
    backend().vibrateDefault();
}

void Vibration::cancel() {
    backend().cancel();
}

}  // namespace engine
