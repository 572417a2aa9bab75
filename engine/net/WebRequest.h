#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/net/NetReply.h"

namespace engine {

// An asynchronous GET. Create it, send it, then either co_await it from a timed routine or
// poll isDone() once per frame:
//
//   WebRequest probe = WebRequest::get(Network::probeUrl());
//   co_await endOfFrame();
//   co_await probe.send();
//   if (probe.result() == WebRequest::Result::Success) { ... }
//
// The reply reaches the request on the main thread, in NetSystem::beginFrame; a routine
// waiting on it resumes in that same frame's routine pass. Awaiting an unsent request sends
// it. Without a live NetSystem a request fails as a connection error at once.
// Requests are cheap handles: copies share the one request.
class WebRequest {
  public:
    using Result = WebResult;
    // Seconds a request may take when it does not say; a reply never comes later than this.
    static constexpr float kDefaultTimeoutSeconds = 30.0f;

    WebRequest() = default;
    static WebRequest get(std::string_view url);

    // Sends it once; later calls do nothing. Returns itself, for co_await request.send().
    WebRequest& send();
    // Before send(); 0 means kDefaultTimeoutSeconds.
    void setTimeout(float seconds);

    bool isSent() const;
    bool isDone() const;
    Result result() const;
    long responseCode() const;
    const std::string& text() const;
    const std::string& error() const;
    const std::string& url() const;

    // Awaitable from a Routine.
    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

    // The shared state between the request handles and NetSystem.
    struct State {
        uint64_t id = 0;
        std::string url;
        float timeoutSeconds = 0.0f;
        NetReply reply;
        bool sent = false;
        bool done = false;
    };

  private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
