/*
 * Runs a request through one shared state: get() allocates it, send() hands it to the current
 * NetSystem, and the getters read the reply once done is set. Before that they answer with neutral
 * values, so polling is possible at any time. Awaiting sends first, then parks the routine on a
 * condition over the same state.
 */
#include "engine/net/WebRequest.h"

#include <utility>

#include "engine/net/NetSystem.h"

namespace engine {

namespace {
const std::string kEmpty;
}  // namespace

WebRequest WebRequest::get(std::string_view url) {
    WebRequest request;
    request.state_ = std::make_shared<State>();
    request.state_->url.assign(url);
    return request;
}

WebRequest& WebRequest::send() {
    if (state_ == nullptr || state_->sent) {
        return *this;
    }
    // Set before the hand-over, so neither a second call nor a copy of the handle can start the
    // same state again.
    state_->sent = true;
    if (state_->timeoutSeconds <= 0.0f) {
        state_->timeoutSeconds = kDefaultTimeoutSeconds;
    }
    NetSystem* system = NetSystem::current();
    if (system == nullptr) {
        state_->reply.result = Result::ConnectionError;
        state_->reply.error = "no network system is running";
        state_->done = true;
        return *this;
    }
    system->start(state_);
    return *this;
}

void WebRequest::setTimeout(float seconds) {
    if (state_ != nullptr && !state_->sent) {
        state_->timeoutSeconds = seconds;
    }
}

bool WebRequest::isSent() const {
    return state_ != nullptr && state_->sent;
}

bool WebRequest::isDone() const {
    return state_ != nullptr && state_->done;
}

WebRequest::Result WebRequest::result() const {
    return isDone() ? state_->reply.result : Result::InProgress;
}

long WebRequest::responseCode() const {
    return isDone() ? state_->reply.responseCode : 0;
}

const std::string& WebRequest::text() const {
    return isDone() ? state_->reply.text : kEmpty;
}

const std::string& WebRequest::error() const {
    return isDone() ? state_->reply.error : kEmpty;
}

const std::string& WebRequest::url() const {
    return state_ != nullptr ? state_->url : kEmpty;
}

void WebRequest::await_suspend(Routine::Handle handle) {
    send();
    // The condition captures the state rather than this handle. A handle with no state reads as
    // finished, so its routine is not left waiting.
    std::shared_ptr<const State> state = state_;
    InlineFunction<bool()> finished = [state] { return state == nullptr || state->done; };
    suspendRoutine(handle, RoutineWait::Condition, 0.0, &finished);
}

}  // namespace engine
