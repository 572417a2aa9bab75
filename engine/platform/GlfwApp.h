#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlRenderer.h"

struct GLFWwindow;

namespace engine {

class CurlNetBackend;
class EngineSystems;
class GlfwInput;
class OpenAlAudioBackend;

// The desktop loop: a GLFW window with an OpenGL ES 3.0 context, the engine's systems with
// the desktop backends (mouse, OpenAL, libcurl) and the GL renderer. Split into init, frame,
// the window events and quit so that the browser loop can follow the same steps from its
// animation-frame callback. The wall clock is read here only, and handed to Engine::frame.
//
// Screenshot mode (a screenshot path and a frame count) draws N frames of exactly 1/60 s into an
// offscreen framebuffer of the window's size, writes the last one as a PNG and ends.
class GlfwApp {
  public:
    struct Options {
        int width = 540;  // window units; the framebuffer may be larger on high-DPI screens
        int height = 960;
        std::string title = "Sunwire";
        std::string screenshotPath;  // empty: an interactive window
        int screenshotFrames = 1;
        int samples = 4;  // multisampling; 0 for none
        bool vsync = true;
        // Hidden window, offscreen framebuffer, fixed 1/60 s frames; set by a screenshot path.
        bool offscreen = false;
        RenderQuality quality;  // --quality low drops the shadow and glow passes
    };
    static constexpr int kDefaultFrameRate = 60;

    GlfwApp();
    explicit GlfwApp(Options options);
    ~GlfwApp();
    GlfwApp(const GlfwApp&) = delete;
    GlfwApp& operator=(const GlfwApp&) = delete;

    // Window, context, backends, systems and renderer. False (logged) without a display or
    // an ES 3.0 context. The caller registers and loads its scene after this.
    bool init();
    // One turn of the loop: events, one engine frame unless paused, present, pacing. False
    // once the loop should end (window closed, quit requested, screenshot written).
    bool frame();
    // Flushes the store and takes everything down; safe to call twice.
    void quit();
    // init() is the caller's; this runs frame() until it says stop, then quit(). Exit code.
    int run();

    Engine& engine() { return engine_; }
    EngineSystems& systems() { return *systems_; }
    GlRenderer& renderer() { return renderer_; }
    GLFWwindow* window() { return window_; }
    const Options& options() const { return options_; }
    bool paused() const { return paused_; }
    bool screenshotWritten() const { return screenshotWritten_; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    // The frame drawn last (RGBA8, first row at the top), from the framebuffer drawn into.
    void readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    static bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                         int height);

  private:
    static void onFramebufferSize(GLFWwindow* window, int width, int height);
    static void onIconify(GLFWwindow* window, int iconified);
    static void onFocus(GLFWwindow* window, int focused);
    void updatePause();
    void updateScreen();
    bool createOffscreen(int width, int height);
    void destroyOffscreen();
    void pace();

    Options options_;
    Engine engine_;
    GlRenderer renderer_;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<GlfwInput> input_;
    std::unique_ptr<OpenAlAudioBackend> audio_;
    std::unique_ptr<CurlNetBackend> net_;
    std::unique_ptr<EngineSystems> systems_;
    bool glfwReady_ = false;
    bool installed_ = false;
    bool paused_ = false;
    bool iconified_ = false;
    bool focused_ = true;
    bool screenshotWritten_ = false;
    uint64_t framesDrawn_ = 0;
    // Offscreen target for screenshots: multisampled colour and depth, resolved into a plain
    // colour buffer for reading.
    uint32_t drawFbo_ = 0;
    uint32_t resolveFbo_ = 0;
    uint32_t renderbuffers_[3] = {0, 0, 0};
    int offscreenWidth_ = 0;
    int offscreenHeight_ = 0;
    std::chrono::steady_clock::time_point lastFrame_;
    std::chrono::steady_clock::time_point nextDeadline_;
    bool clockStarted_ = false;
};

}  // namespace engine
