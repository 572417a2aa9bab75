#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/NetBackend.h"

struct emscripten_fetch_t;

namespace engine {

// GET requests through Emscripten's fetch (the web build; link with -sFETCH). The browser
// runs them itself and calls back on the main thread between frames, so replies simply wait
// in a list until collect(). An address may be relative to the page. The browser's own rules
// apply: a request to another origin needs the server's CORS consent, or it ends as a
// connection error. Destroying the backend aborts what is still in flight.
class FetchNetBackend : public NetBackend {
  public:
    static constexpr float kDefaultTimeoutSeconds = 10.0f;
    // Bodies beyond this are cut; the game only ever reads short answers.
    static constexpr size_t kMaxBodyBytes = 1u << 20;

    FetchNetBackend() = default;
    ~FetchNetBackend() override;
    FetchNetBackend(const FetchNetBackend&) = delete;
    FetchNetBackend& operator=(const FetchNetBackend&) = delete;

    void startGet(uint64_t request, const std::string& url, float timeoutSeconds) override;
    void collect(float unscaledDelta, std::vector<NetReply>& out) override;

    size_t inFlightCount() const { return inFlight_.size(); }

  private:
    struct InFlight {
        emscripten_fetch_t* fetch;
        uint64_t request;
    };
    static void onSucceeded(emscripten_fetch_t* fetch);
    static void onFailed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch);

    std::vector<InFlight> inFlight_;
    std::vector<NetReply> finished_;
    bool closing_ = false;
};

}  // namespace engine
