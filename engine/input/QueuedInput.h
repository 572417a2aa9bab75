#pragma once

#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

// A backend that platform callbacks push events into as they happen (between frames); the
// next frame takes them all. The GLFW and browser backends build on it.
class QueuedInput : public InputBackend {
  public:
    QueuedInput(bool touchSupported, bool mousePresent);

    void push(const InputEvent& event) { queue_.push_back(event); }

    void collectEvents(std::vector<InputEvent>& out) override;
    bool touchSupported() const override { return touchSupported_; }
    bool mousePresent() const override { return mousePresent_; }
    void setCapabilities(bool touchSupported, bool mousePresent);

  private:
    std::vector<InputEvent> queue_;
    bool touchSupported_;
    bool mousePresent_;
};

}  // namespace engine
