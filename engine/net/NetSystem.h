#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/net/NetBackend.h"
#include "engine/net/WebRequest.h"

namespace engine {

// The web side of the frame and the one place the net backend is installed. Requests go out
// through the backend as they are sent; in beginFrame the finished replies are handed to their
// requests, on the main thread, so game code never sees a reply change under it mid-frame.
// Without a backend every request fails as a connection error in the next frame.
// One system is live at a time; requests find it through current().
class NetSystem : public FrameSystem {
  public:
    NetSystem();
    ~NetSystem() override;
    NetSystem(const NetSystem&) = delete;
    NetSystem& operator=(const NetSystem&) = delete;

    static NetSystem* current();

    // Not owned; it must outlive the system. Requests in flight on the old backend are failed.
    void setBackend(NetBackend& backend);
    NetBackend* backend() const { return backend_; }
    size_t inFlightCount() const { return inFlight_.size(); }

    void beginFrame() override;

  private:
    friend class WebRequest;
    void start(const std::shared_ptr<WebRequest::State>& request);
    void deliver(NetReply& reply);
    void failAllInFlight(const char* why);

    NetBackend* backend_ = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> inFlight_;
    std::vector<NetReply> replies_;  // reused each frame
    std::vector<NetReply> refused_;  // requests made without a backend
    uint64_t lastId_ = 0;
};

}  // namespace engine
