/*
 * Turns GLFW mouse and key callbacks into InputEvents pushed through the QueuedInput base. The
 * constructor registers the virtual buttons, takes over four window callbacks and keeps the ones
 * they replace; the destructor puts those back. Each static handler finds the instance through
 * gActive, returns if the window is not its own, forwards to the callback it replaced, and only
 * then filters, translates and pushes. Mouse positions pass through toScreen, while scroll offsets
 * and keys do not.
 */
#include "engine/input/glfw/GlfwInput.h"

#include <GLFW/glfw3.h>

#include "engine/input/Input.h"

namespace engine {

namespace {
// GLFW callbacks carry only the window; the window user pointer belongs to the app loop, so
// the one live instance is found here instead.
GlfwInput* gActive = nullptr;

// A button outside these three gives -1, which onMouseButton takes as the sign to push nothing.
int engineButton(int glfwButton) {
    switch (glfwButton) {
        case GLFW_MOUSE_BUTTON_LEFT:
            return 0;
        case GLFW_MOUSE_BUTTON_RIGHT:
            return 1;
        case GLFW_MOUSE_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

GlfwInput::GlfwInput(GLFWwindow* window)
    : QueuedInput(false, true),
      window_(window),
      jump_(Input::defineButton("Jump")),
      submit_(Input::defineButton("Submit")),
      cancel_(Input::defineButton("Cancel")),
      fire1_(Input::defineButton("Fire1")) {
    gActive = this;
    // Each setter returns the callback it replaces, or null if there was none, so the handlers
    // test for null before forwarding.
    previousCursor_ = glfwSetCursorPosCallback(window, &GlfwInput::onCursor);
    previousButton_ = glfwSetMouseButtonCallback(window, &GlfwInput::onMouseButton);
    previousScroll_ = glfwSetScrollCallback(window, &GlfwInput::onScroll);
    previousKey_ = glfwSetKeyCallback(window, &GlfwInput::onKey);
}

GlfwInput::~GlfwInput() {
    glfwSetCursorPosCallback(window_, previousCursor_);
    glfwSetMouseButtonCallback(window_, previousButton_);
    glfwSetScrollCallback(window_, previousScroll_);
    glfwSetKeyCallback(window_, previousKey_);
    // A later instance may hold the slot by now; clearing it then would silence that instance's
    // handlers.
    if (gActive == this) {
        gActive = nullptr;
    }
}

Vector2 GlfwInput::toScreen(double windowX, double windowY) const {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &pixelWidth, &pixelHeight);
    // A minimised window can report a zero size; a factor of 1 then avoids dividing by zero.
    const double sx = windowWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1.0;
    // With an 800x600 window on a 1600x1200 framebuffer both factors are 2, so (100, 50) becomes
    // (200, 1200 - 100) = (200, 1100).
    return {static_cast<float>(windowX * sx), static_cast<float>(pixelHeight - windowY * sy)};
}

void GlfwInput::onCursor(GLFWwindow* window, double x, double y) {
    GlfwInput* self = gActive;
    if (self == nullptr || self->window_ != window) {
        return;
    }
    if (self->previousCursor_ != nullptr) {
        self->previousCursor_(window, x, y);
    }
    self->push(InputEvent{InputEvent::Kind::MouseMove, 0, self->toScreen(x, y)});
}

void GlfwInput::onMouseButton(GLFWwindow* window, int button, int action, int mods) {
    GlfwInput* self = gActive;
    if (self == nullptr || self->window_ != window) {
        return;
    }
    if (self->previousButton_ != nullptr) {
        self->previousButton_(window, button, action, mods);
    }
    const int code = engineButton(button);
    if (code < 0) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    // The button callback carries no position, so the cursor is queried, in the same window
    // coordinates onCursor receives.
    glfwGetCursorPos(window, &x, &y);
    const auto kind =
        action == GLFW_PRESS ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    self->push(InputEvent{kind, code, self->toScreen(x, y)});
}

void GlfwInput::onScroll(GLFWwindow* window, double dx, double dy) {
    GlfwInput* self = gActive;
    if (self == nullptr || self->window_ != window) {
        return;
    }
    if (self->previousScroll_ != nullptr) {
        self->previousScroll_(window, dx, dy);
    }
    self->push(InputEvent{InputEvent::Kind::Scroll, 0,
                          Vector2{static_cast<float>(dx), static_cast<float>(dy)}});
}

void GlfwInput::onKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    GlfwInput* self = gActive;
    if (self == nullptr || self->window_ != window) {
        return;
    }
    if (self->previousKey_ != nullptr) {
        self->previousKey_(window, key, scancode, action, mods);
    }
    // GLFW repeats a held key; dropping repeats gives one ButtonDown per press and leaves only
    // press and release for the choice of kind below.
    if (action == GLFW_REPEAT) {
        return;
    }
    int code = -1;
    switch (key) {
        case GLFW_KEY_SPACE:
            code = self->jump_;
            break;
        case GLFW_KEY_ENTER:
            code = self->submit_;
            break;
        case GLFW_KEY_ESCAPE:
            code = self->cancel_;
            break;
        case GLFW_KEY_LEFT_CONTROL:
            code = self->fire1_;
            break;
        default:
            return;
    }
    const auto kind =
        action == GLFW_PRESS ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    self->push(InputEvent{kind, code, Vector2::zero()});
}

}  // namespace engine
