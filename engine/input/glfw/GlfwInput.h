#pragma once

#include "engine/input/QueuedInput.h"
#include "engine/math/Vector2.h"

struct GLFWwindow;

namespace engine {

// Desktop input from a GLFW window: the mouse and a few keys as virtual buttons ("Jump" space,
// "Submit" enter, "Cancel" escape, "Fire1" left control). Installs its callbacks on the
// window, keeping and calling any callbacks installed before it, and puts those back when
// destroyed. One instance per window; the window must outlive it. Events arrive during
// glfwPollEvents, which the app loop calls before Engine::frame.
class GlfwInput : public QueuedInput {
  public:
    explicit GlfwInput(GLFWwindow* window);
    ~GlfwInput() override;
    GlfwInput(const GlfwInput&) = delete;
    GlfwInput& operator=(const GlfwInput&) = delete;

    // Window coordinates (origin top-left, in screen units that may differ from pixels on a
    // high-density display) to framebuffer pixels with the origin bottom-left.
    Vector2 toScreen(double windowX, double windowY) const;

  private:
    static void onCursor(GLFWwindow* window, double x, double y);
    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onScroll(GLFWwindow* window, double dx, double dy);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);

    GLFWwindow* window_;
    int jump_, submit_, cancel_, fire1_;
    using CursorFn = void (*)(GLFWwindow*, double, double);
    using ButtonFn = void (*)(GLFWwindow*, int, int, int);
    using KeyFn = void (*)(GLFWwindow*, int, int, int, int);
    CursorFn previousCursor_ = nullptr;
    ButtonFn previousButton_ = nullptr;
    CursorFn previousScroll_ = nullptr;
    KeyFn previousKey_ = nullptr;
};

}  // namespace engine
