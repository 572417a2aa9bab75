#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/NetBackend.h"

namespace engine {

// GET requests through libcurl on one worker thread (native builds). The worker sees only
// plain request and reply records, never engine objects; replies wait in a locked list until
// NetSystem collects them on the main thread. Only http and https addresses are fetched, and
// redirects are followed only to http and https. Requests run one at a time, in order: the
// game makes one probe at a time. Destroying the backend aborts a running transfer and joins
// the worker.
class CurlNetBackend : public NetBackend {
  public:
    struct Options {
        float connectTimeoutSeconds = 10.0f;
        long maxRedirects = 5;
        size_t maxBodyBytes = 1u << 20;
        // Off by default: an http_proxy from the environment would send even a loopback
        // request off the machine.
        bool useEnvironmentProxy = false;
    };

    CurlNetBackend();
    explicit CurlNetBackend(Options options);
    ~CurlNetBackend() override;
    CurlNetBackend(const CurlNetBackend&) = delete;
    CurlNetBackend& operator=(const CurlNetBackend&) = delete;

    // Whether `url` starts with http:// or https:// (any letter case).
    static bool isHttpUrl(const std::string& url);

    void startGet(uint64_t request, const std::string& url, float timeoutSeconds) override;
    void collect(float unscaledDelta, std::vector<NetReply>& out) override;

  private:
    struct Job {
        uint64_t request;
        std::string url;
        float timeoutSeconds;
    };

    void run();
    NetReply perform(const Job& job);

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<NetReply> done_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
