/*
 * Plays back prepared replies with no real network. startGet() records the URL, picks its scripted
 * reply or the default, and puts a copy in inFlight_ with its own countdowns. Each collect()
 * advances those countdowns and hands over the replies that are due, so time passes only when
 * collect() is called.
 */
#include "engine/net/FakeNetBackend.h"

#include <utility>

namespace engine {

FakeNetBackend::Reply FakeNetBackend::Reply::ok(std::string_view text, int delayFrames) {
    Reply reply;
    reply.text.assign(text);
    reply.delayFrames = delayFrames;
    return reply;
}

FakeNetBackend::Reply FakeNetBackend::Reply::status(long responseCode, std::string_view text,
                                                    int delayFrames) {
    Reply reply;
    // Follows the same 400 boundary as the real backends: 399 is Success, 400 is ProtocolError
    // with the error "HTTP/1.1 400".
    reply.result = responseCode >= 400 ? WebResult::ProtocolError : WebResult::Success;
    reply.responseCode = responseCode;
    reply.text.assign(text);
    if (responseCode >= 400) {
        reply.error = "HTTP/1.1 " + std::to_string(responseCode);
    }
    reply.delayFrames = delayFrames;
    return reply;
}

FakeNetBackend::Reply FakeNetBackend::Reply::connectionError(std::string_view error,
                                                             int delayFrames) {
    Reply reply;
    reply.result = WebResult::ConnectionError;
    reply.responseCode = 0;
    reply.error.assign(error);
    reply.delayFrames = delayFrames;
    return reply;
}

// Returns this same reply so that the call can be chained onto a factory:
// Reply::ok("hi").afterSeconds(2.0f).
FakeNetBackend::Reply& FakeNetBackend::Reply::afterSeconds(float seconds) {
    delaySeconds = seconds;
    return *this;
}

FakeNetBackend::FakeNetBackend() : defaultReply_(Reply::connectionError("no route to host")) {}

// Replacing an existing entry keeps each URL unique in scripts_, so startGet() finds at most one
// match.
void FakeNetBackend::script(std::string_view url, Reply reply) {
    for (Script& s : scripts_) {
        if (s.url == url) {
            s.reply = std::move(reply);
            return;
        }
    }
    scripts_.push_back(Script{std::string(url), std::move(reply)});
}

int FakeNetBackend::requestCount(std::string_view url) const {
    int n = 0;
    for (const std::string& u : requested_) {
        n += u == url ? 1 : 0;
    }
    return n;
}

void FakeNetBackend::startGet(uint64_t request, const std::string& url, float /*timeout*/) {
    requested_.push_back(url);
    const Reply* reply = &defaultReply_;
    for (const Script& s : scripts_) {
        if (s.url == url) {
            reply = &s.reply;
        }
    }
    // Zero or negative delays become one frame, so a reply waits for a collect() call.
    const int frames = reply->delayFrames > 1 ? reply->delayFrames : 1;
    // The reply is copied here, so scripting the URL again or clearing the scripts does not alter
    // a request already sent.
    inFlight_.push_back(InFlight{request, *reply, frames, reply->delaySeconds});
}

void FakeNetBackend::collect(float unscaledDelta, std::vector<NetReply>& out) {
    // The index advances only past entries that stay, since erasing moves the next one into place;
    // replies due together keep their request order.
    for (size_t i = 0; i < inFlight_.size();) {
        InFlight& f = inFlight_[i];
        // Both countdowns run on every call, so the longer one decides: 3 frames and 0 seconds
        // arrive at the third collect().
        --f.framesLeft;
        f.secondsLeft -= unscaledDelta;
        // A hair of tolerance so that n frames of 1/60 s meet a delay of n/60 s.
        if (f.framesLeft > 0 || f.secondsLeft > 1e-6f) {
            ++i;
            continue;
        }
        NetReply reply;
        reply.request = f.request;
        reply.result = f.reply.result;
        reply.responseCode = f.reply.responseCode;
        reply.text = std::move(f.reply.text);
        reply.error = std::move(f.reply.error);
        out.push_back(std::move(reply));
        inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace engine
