#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"

namespace engine {

// Feeds Input from a backend. Add it to the engine before every system that reads input (the
// UI event system): its beginFrame runs first in the frame and rebuilds the frame's state.
// The backend must outlive the system.
class InputSystem : public FrameSystem {
  public:
    explicit InputSystem(InputBackend& backend);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void setBackend(InputBackend& backend) { backend_ = &backend; }
    InputBackend& backend() const { return *backend_; }

    void beginFrame() override;
    // Events held back for the next frame (a press and its release in one frame).
    size_t deferredCount() const { return pending_.size(); }

  private:
    InputBackend* backend_;
    std::vector<InputEvent> pending_;
};

}  // namespace engine
