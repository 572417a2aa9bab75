/*
 * Logs the first set-up request of each instance and ignores the later ones.
 */
#include "engine/device/LoggingServices.h"

#include "engine/core/Log.h"

namespace engine {

void LoggingServices::setUp() {
    if (logged_) {
        return;
    }
    logged_ = true;
    Log::info("services SDK: none on this platform; set-up skipped");
}

}  // namespace engine
