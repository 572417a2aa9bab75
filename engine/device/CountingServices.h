#pragma once

#include "engine/device/ServicesBackend.h"

namespace engine {

// Counts set-up requests, for tests of when the game asks for them.
class CountingServices : public ServicesBackend {
  public:
    void setUp() override { ++setUpCalls; }

    int setUpCalls = 0;
};

}  // namespace engine
