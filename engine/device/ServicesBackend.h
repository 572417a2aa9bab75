#pragma once

namespace engine {

// The publisher's services SDK (advertising, analytics, consent) as the game uses it: one
// set-up request, made at each scene load.
class ServicesBackend {
  public:
    virtual ~ServicesBackend() = default;
    virtual void setUp() = 0;
};

}  // namespace engine
