/*
 * Forwards set-up requests to the installed backend, or to a logging one built on first use. The
 * choice is made per call, so a swap takes effect immediately.
 */
#include "engine/device/ServicesBridge.h"

#include "engine/device/LoggingServices.h"

namespace engine {

namespace {
// Must outlive its installation here, since only the pointer is kept.
ServicesBackend* gBackend = nullptr;

LoggingServices& loggingDefault() {
    static LoggingServices backend;
    return backend;
}
}  // namespace

void ServicesBridge::setUp() {
    backend().setUp();
}

void ServicesBridge::setBackend(ServicesBackend* backend) {
    gBackend = backend;
}

ServicesBackend& ServicesBridge::backend() {
    return gBackend != nullptr ? *gBackend : loggingDefault();
}

}  // namespace engine
