/*
 * Carries each GET from the calling thread to one worker and its reply back, through two queues
 * guarded by one mutex. startGet() queues a job and wakes the worker; run() takes the oldest job,
 * performs it without the lock and stores the reply in done_, which collect() empties into the
 * caller's list. stopping_ ends both the wait in run() and, through libcurl's progress callback, a
 * transfer under way.
 */
#include "engine/net/CurlNetBackend.h"

#include <curl/curl.h>

#include <cctype>
#include <utility>

namespace engine {

namespace {

// Shared by all backends in the process, so libcurl's global setup runs once however many are
// constructed.
std::once_flag gCurlInit;

// What the libcurl callbacks may reach during one transfer. It owns nothing: the pointers refer to
// the reply and backend, which outlive the curl_easy_perform() call.
struct Transfer {
    std::string* body;
    size_t maxBytes;
    const std::atomic<bool>* stopping;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit; one of exactly maxBytes
    // still passes.
    if (transfer->body->size() + bytes > transfer->maxBytes) {
        return 0;  // curl ends the transfer with a write error
    }
    transfer->body->append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl abort the transfer, which is how shutdown reaches a request
// already running.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->stopping->load() ? 1 : 0;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

long toMilliseconds(float seconds) {
    return static_cast<long>(seconds * 1000.0f);
}

}  // namespace

CurlNetBackend::CurlNetBackend() : CurlNetBackend(Options{}) {}

CurlNetBackend::CurlNetBackend(Options options) : options_(options) {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started last, once the other members are initialised, because run() uses them at once.
    worker_ = std::thread([this] { run(); });
}

CurlNetBackend::~CurlNetBackend() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool CurlNetBackend::isHttpUrl(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

void CurlNetBackend::startGet(uint64_t request, const std::string& url, float timeoutSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!isHttpUrl(url)) {
        // A refused address takes the same way out as a finished one: its reply waits in done_ for
        // collect() and is never returned from here.
        NetReply reply;
        reply.request = request;
        reply.result = WebResult::ConnectionError;
        reply.error = "only http and https addresses are fetched: '" + url + "'";
        done_.push_back(std::move(reply));
        return;
    }
    jobs_.push_back(Job{request, url, timeoutSeconds});
    wake_.notify_one();
}

void CurlNetBackend::collect(float /*unscaledDelta*/, std::vector<NetReply>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (NetReply& reply : done_) {
        out.push_back(std::move(reply));
    }
    done_.clear();
}

void CurlNetBackend::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            // Stopping is tested before the queue, so jobs still waiting at shutdown are dropped
            // without a reply.
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so startGet() and collect() do not wait for the network.
        NetReply reply = perform(job);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(reply));
    }
}

NetReply CurlNetBackend::perform(const Job& job) {
    NetReply reply;
    reply.request = job.request;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        // The result stays at NetReply's default, ConnectionError.
        reply.error = "libcurl could not start a transfer";
        return reply;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{&reply.text, options_.maxBodyBytes, &stopping_};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     toMilliseconds(options_.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMilliseconds(job.timeoutSeconds));
    // Signals cannot reach the right thread; timeouts must not rely on them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!options_.useEnvironmentProxy) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl leaves progress callbacks off by default; without this line the destructor's join
    // would wait for the transfer to end or time out.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        reply.result = WebResult::ConnectionError;
        // errorText holds the more specific message when libcurl wrote one; otherwise the general
        // text for the code is used.
        reply.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        // Discards a partial body, such as one cut off by the size limit.
        reply.text.clear();
        curl_easy_cleanup(curl);
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    reply.responseCode = status;
    // An HTTP error still counts as a completed transfer, so the body stays in reply.text: a 404
    // gives ProtocolError with its page text.
    if (status >= 400) {
        reply.result = WebResult::ProtocolError;
        reply.error = "HTTP/1.1 " + std::to_string(status);
    } else {
        reply.result = WebResult::Success;
    }
    return reply;
}

}  // namespace engine
