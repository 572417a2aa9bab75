/*
 * Matches replies to the requests waiting for them. start() numbers a request, keeps its shared
 * state in inFlight_ and passes it to the backend; beginFrame() gathers the backend's replies and
 * the refused ones, and deliver() moves each into the state with the same id.
 */
#include "engine/net/NetSystem.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
NetSystem* gCurrent = nullptr;
}  // namespace

NetSystem::NetSystem() {
    inFlight_.reserve(8);
    replies_.reserve(8);
    if (gCurrent != nullptr) {
        Log::warning("a second network system replaces the live one");
    }
    gCurrent = this;
}

NetSystem::~NetSystem() {
    failAllInFlight("the network system stopped");
    // A system that was replaced must not clear the pointer to its successor.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

NetSystem* NetSystem::current() {
    return gCurrent;
}

void NetSystem::setBackend(NetBackend& backend) {
    if (backend_ != nullptr && backend_ != &backend) {
        failAllInFlight("the network backend changed");
    }
    backend_ = &backend;
}

void NetSystem::start(const std::shared_ptr<WebRequest::State>& request) {
    // Ids count up from 1, so a reply left at the default id 0 matches no request.
    request->id = ++lastId_;
    inFlight_.push_back(request);
    if (backend_ == nullptr) {
        NetReply reply;
        reply.request = request->id;
        reply.error = "no network backend is installed";
        refused_.push_back(std::move(reply));
        return;
    }
    backend_->startGet(request->id, request->url, request->timeoutSeconds);
}

// A reply with an unknown id is ignored, such as a late one for a request that was already failed.
void NetSystem::deliver(NetReply& reply) {
    for (size_t i = 0; i < inFlight_.size(); ++i) {
        if (inFlight_[i]->id != reply.request) {
            continue;
        }
        WebRequest::State& state = *inFlight_[i];
        state.reply = std::move(reply);
        state.done = true;
        // The last entry fills the gap, so inFlight_ does not keep the sending order.
        inFlight_[i] = std::move(inFlight_.back());
        inFlight_.pop_back();
        return;
    }
}

void NetSystem::failAllInFlight(const char* why) {
    for (const auto& request : inFlight_) {
        // A fresh NetReply already has ConnectionError as its result, so only the id and reason
        // are filled in.
        request->reply = NetReply{};
        request->reply.request = request->id;
        request->reply.error = why;
        request->done = true;
    }
    inFlight_.clear();
    // These replies belong to requests that were just failed above.
    refused_.clear();
}

void NetSystem::beginFrame() {
    if (inFlight_.empty()) {
        return;
    }
    replies_.clear();
    if (backend_ != nullptr) {
        backend_->collect(Time::unscaledDelta(), replies_);
    }
    for (NetReply& reply : refused_) {
        replies_.push_back(std::move(reply));
    }
    refused_.clear();
    for (NetReply& reply : replies_) {
        deliver(reply);
    }
}

}  // namespace engine
