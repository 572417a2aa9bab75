/*
 * Hands GETs to the browser and turns its callbacks into replies. startGet() adds an entry to
 * inFlight_ and starts the fetch; the success and error callbacks both lead to finish(), which
 * matches the fetch to its entry, queues a reply in finished_ and closes the fetch. collect() then
 * moves the queued replies out. The fetch pointer identifies an entry, and a null one marks a
 * fetch whose start call has not yet returned.
 */
#include "engine/net/FetchNetBackend.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace engine {

FetchNetBackend::~FetchNetBackend() {
    // Closing a running fetch calls its error callback at once; nothing is kept from it.
    closing_ = true;
    // With closing_ set, finish() returns before it erases anything, so callbacks made during this
    // loop leave its iterators valid.
    for (const InFlight& entry : inFlight_) {
        emscripten_fetch_close(entry.fetch);
    }
    inFlight_.clear();
}

void FetchNetBackend::startGet(uint64_t request, const std::string& url, float timeoutSeconds) {
    // Answered without a fetch; the reply keeps the default ConnectionError and waits for
    // collect().
    if (url.empty()) {
        NetReply reply;
        reply.request = request;
        reply.error = "no address";
        finished_.push_back(std::move(reply));
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Zero or a negative timeout selects the default of 10 s; 2.5 s becomes 2500 ms.
    const float seconds = timeoutSeconds > 0.0f ? timeoutSeconds : kDefaultTimeoutSeconds;
    attributes.timeoutMSecs = static_cast<uint32_t>(seconds * 1000.0f);
    // The callbacks are static functions, so this pointer is their only way back to the backend.
    attributes.userData = this;
    attributes.onsuccess = &FetchNetBackend::onSucceeded;
    attributes.onerror = &FetchNetBackend::onFailed;
    // Registered before the fetch starts: a request the browser refuses outright fails inside
    // emscripten_fetch already.
    inFlight_.push_back(InFlight{nullptr, request});
    const size_t slot = inFlight_.size() - 1;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    // If finish() already ran inside the call, the entry is gone and the fetch closed, so the
    // pointer must not be stored. With two entries before this one, slot is 2 and the size has
    // dropped back to 2.
    if (slot < inFlight_.size() && inFlight_[slot].request == request &&
        inFlight_[slot].fetch == nullptr) {
        inFlight_[slot].fetch = fetch;
    }
}

void FetchNetBackend::collect(float /*unscaledDelta*/, std::vector<NetReply>& out) {
    for (NetReply& reply : finished_) {
        out.push_back(std::move(reply));
    }
    finished_.clear();
}

void FetchNetBackend::onSucceeded(emscripten_fetch_t* fetch) {
    static_cast<FetchNetBackend*>(fetch->userData)->finish(fetch);
}

void FetchNetBackend::onFailed(emscripten_fetch_t* fetch) {
    static_cast<FetchNetBackend*>(fetch->userData)->finish(fetch);
}

void FetchNetBackend::finish(emscripten_fetch_t* fetch) {
    if (closing_) {
        return;
    }
    // A fetch that fails inside emscripten_fetch is not recorded yet: it is the newest entry.
    auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                           [fetch](const InFlight& entry) { return entry.fetch == fetch; });
    if (it == inFlight_.end()) {
        it = std::find_if(inFlight_.begin(), inFlight_.end(),
                          [](const InFlight& entry) { return entry.fetch == nullptr; });
    }
    if (it == inFlight_.end()) {
        return;
    }
    NetReply reply;
    reply.request = it->request;
    // The iterator is invalid from here on, which is why the request id was copied first.
    inFlight_.erase(it);
    // Status 0: no response at all (refused, unreachable, timed out, blocked by CORS).
    const unsigned short status = fetch->status;
    reply.responseCode = status;
    // The cast turns -1 into 65535, the largest 16-bit value; it is treated like 0 and reported as
    // response code 0.
    if (status == 0 || status == static_cast<unsigned short>(-1)) {
        reply.responseCode = 0;
        reply.result = WebResult::ConnectionError;
        reply.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no response";
    } else if (status >= 400) {
        reply.result = WebResult::ProtocolError;
        reply.error = "HTTP " + std::to_string(status);
    } else {
        reply.result = WebResult::Success;
    }
    // Runs for every result, so an error page's text is kept too.
    if (fetch->data != nullptr && fetch->numBytes > 0) {
        // The buffer is copied by length, and a longer body is cut without changing the result.
        const size_t bytes = std::min(static_cast<size_t>(fetch->numBytes), kMaxBodyBytes);
        reply.text.assign(fetch->data, bytes);
    }
    finished_.push_back(std::move(reply));
    // Must come last: closing releases the fetch, including the data and status text read above.
    emscripten_fetch_close(fetch);
}

}  // namespace engine
