#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/NetReply.h"

namespace engine {

// What the engine needs of a web layer: start a GET, hand back finished replies between frames.
// Both calls come from the main thread through NetSystem, the one place a backend is installed.
//
// Backends: CurlNetBackend (native: libcurl on a worker thread), FakeNetBackend (tests:
// scripted replies). The web build's backend belongs here too and lives with the web platform
// code: startGet issues an emscripten_fetch whose success and error callbacks append a NetReply
// to a list, and collect hands that list over. Fetch callbacks run on the browser's main thread
// between frames, so it needs no lock.
class NetBackend {
  public:
    virtual ~NetBackend() = default;

    // Begins a GET of `url`. The reply must come out of a later collect(), never out of this
    // call, so a caller always sees its request in flight first. `timeoutSeconds` bounds the
    // whole request; 0 asks for the backend's default.
    virtual void startGet(uint64_t request, const std::string& url, float timeoutSeconds) = 0;
    // Once per frame: appends the replies that finished since the last call to `out`.
    // `unscaledDelta` is the real time that passed, for backends that keep time themselves.
    virtual void collect(float unscaledDelta, std::vector<NetReply>& out) = 0;
};

}  // namespace engine
