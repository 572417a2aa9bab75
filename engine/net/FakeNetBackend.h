#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetBackend.h"

namespace engine {

// Scripted replies for tests: each URL answers with the reply scripted for it (the latest
// script wins), after a delay in frames and/or real seconds counted from the frame it was
// sent in. An unscripted URL answers with the default reply: a connection error, as if offline.
// Nothing leaves the process.
class FakeNetBackend : public NetBackend {
  public:
    struct Reply {
        WebResult result = WebResult::Success;
        long responseCode = 200;
        std::string text;
        std::string error;
        // Delivered in the first frame at which both delays have passed; at least one frame.
        int delayFrames = 1;
        float delaySeconds = 0.0f;

        static Reply ok(std::string_view text, int delayFrames = 1);
        static Reply status(long responseCode, std::string_view text = {}, int delayFrames = 1);
        static Reply connectionError(std::string_view error = "connection refused",
                                     int delayFrames = 1);
        Reply& afterSeconds(float seconds);
    };

    FakeNetBackend();

    void script(std::string_view url, Reply reply);
    void setDefaultReply(Reply reply) { defaultReply_ = std::move(reply); }
    void clearScripts() { scripts_.clear(); }

    // Every URL requested so far, in order.
    const std::vector<std::string>& requestedUrls() const { return requested_; }
    int requestCount(std::string_view url) const;
    size_t inFlightCount() const { return inFlight_.size(); }

    void startGet(uint64_t request, const std::string& url, float timeoutSeconds) override;
    void collect(float unscaledDelta, std::vector<NetReply>& out) override;

  private:
    struct Script {
        std::string url;
        Reply reply;
    };
    struct InFlight {
        uint64_t request;
        Reply reply;
        int framesLeft;
        float secondsLeft;
    };

    std::vector<Script> scripts_;
    Reply defaultReply_;
    std::vector<std::string> requested_;
    std::vector<InFlight> inFlight_;
};

}  // namespace engine
