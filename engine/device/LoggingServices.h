#pragma once

#include "engine/device/ServicesBackend.h"

namespace engine {

// Desktop and headless builds have no services SDK. The first set-up request says so in the
// log; the later ones (one per scene load) stay quiet.
class LoggingServices : public ServicesBackend {
  public:
    void setUp() override;

  private:
    bool logged_ = false;
};

}  // namespace engine
