#pragma once

#include "engine/device/ServicesBackend.h"

namespace engine {

// The way the game reaches the services SDK on the device. The game needs exactly one
// operation of it: asking the SDK to set itself up (no arguments, no result). With no backend
// installed the request goes to a LoggingServices, which is what desktop and headless runs get.
// Main thread only.
class ServicesBridge {
  public:
    static void setUp();

    // Not owned; nullptr goes back to the logging default.
    static void setBackend(ServicesBackend* backend);
    static ServicesBackend& backend();
};

}  // namespace engine
