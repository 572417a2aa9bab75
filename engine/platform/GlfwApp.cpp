/*
 * Runs the desktop loop from window creation to teardown. The setup call builds things in
 * dependency order: GLFW, window and context, the optional offscreen target, the renderer, then
 * backends and systems. Each frame polls events, whose callbacks update the size, focus and pause
 * state, then times and runs one engine frame. After that it either presents and paces, or counts
 * toward the screenshot. Flags and null handles record how far setup got, so teardown can undo a
 * partial start in reverse.
 */
#include "engine/platform/GlfwApp.h"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
// Static, so another library that also compiles stb_image_write does not clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <string_view>
#include <thread>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/glfw/GlfwInput.h"
#include "engine/net/CurlNetBackend.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/PrefsSyncSystem.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {
constexpr float kScreenshotDelta = 1.0f / 60.0f;
// Upper bound on one blocked wait while paused, so the close and quit checks still run about four
// times a second without any events.
constexpr double kPausedWaitSeconds = 0.25;

void onGlfwError(int code, const char* description) {
    Log::error("GLFW error " + std::to_string(code) + ": " + description);
}

GlfwApp* appOf(GLFWwindow* window) {
    return static_cast<GlfwApp*>(glfwGetWindowUserPointer(window));
}
}  // namespace

GlfwApp::GlfwApp() : GlfwApp(Options{}) {}

// A screenshot path forces offscreen mode whatever the caller set, so later code needs to test
// only the offscreen flag.
GlfwApp::GlfwApp(Options options) : options_(std::move(options)) {
    if (!options_.screenshotPath.empty()) {
        options_.offscreen = true;
    }
}

GlfwApp::~GlfwApp() {
    quit();
}

// A false return may leave GLFW, the window or GL objects alive; quit(), which the destructor also
// calls, releases whatever was made.
bool GlfwApp::init() {
    glfwSetErrorCallback(&onGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        Log::error("no window system: GLFW did not start (is DISPLAY set?)");
        return false;
    }
    glfwReady_ = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options_.offscreen ? GLFW_FALSE : GLFW_TRUE);
    // Offscreen drawing is multisampled in its own renderbuffers, so the hidden window's
    // framebuffer needs no samples.
    glfwWindowHint(GLFW_SAMPLES, options_.offscreen ? 0 : std::max(0, options_.samples));
    window_ =
        glfwCreateWindow(options_.width, options_.height, options_.title.c_str(), nullptr, nullptr);
    if (window_ == nullptr) {
        Log::error("no OpenGL ES 3.0 window could be made");
        return false;
    }
    // Set before the callbacks are registered, because they find the app through this pointer.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(options_.vsync && !options_.offscreen ? 1 : 0);
    glfwSetFramebufferSizeCallback(window_, &GlfwApp::onFramebufferSize);
    glfwSetWindowIconifyCallback(window_, &GlfwApp::onIconify);
    glfwSetWindowFocusCallback(window_, &GlfwApp::onFocus);
    Log::info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // Must come before updateScreen(), which in offscreen mode reports the size stored here.
    if (options_.offscreen && !createOffscreen(options_.width, options_.height)) {
        return false;
    }
    updateScreen();
    if (!renderer_.init()) {
        Log::error("the renderer could not start");
        return false;
    }
    // In windowed mode drawFbo_ is still 0, which is GL's default framebuffer.
    renderer_.setFramebuffer(drawFbo_);
    renderer_.setQuality(options_.quality);
    renderer_.setPaced(true);

    input_ = std::make_unique<GlfwInput>(window_);
    audio_ = std::make_unique<OpenAlAudioBackend>();
    net_ = std::make_unique<CurlNetBackend>();
    systems_ = std::make_unique<EngineSystems>(*input_, *audio_, *net_);
    systems_->install(engine_);
    engine_.addSystem(renderer_);
    installed_ = true;
    // An offscreen run counts as focused, since its hidden window may never receive focus.
    focused_ = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE || options_.offscreen;
    return true;
}

bool GlfwApp::createOffscreen(int width, int height) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped to what the driver supports: a request for 8 with a limit of 4 gives 4, and a
    // negative request gives 0. Colour and depth must use the same count or the framebuffer is
    // incomplete.
    const int samples = std::min(std::max(0, options_.samples), static_cast<int>(maxSamples));
    glGenRenderbuffers(3, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The third buffer is single-sampled because glReadPixels cannot read from a multisampled
    // framebuffer; readPixels() blits into it first.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[2]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[2]);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlState::forget();
    if (!ok) {
        Log::error("the offscreen framebuffer is incomplete");
        return false;
    }
    offscreenWidth_ = width;
    offscreenHeight_ = height;
    return true;
}

// drawFbo_ stands for the whole set, as createOffscreen() generates all the objects even when it
// then fails. The GL context must be current.
void GlfwApp::destroyOffscreen() {
    if (drawFbo_ != 0) {
        glDeleteFramebuffers(1, &drawFbo_);
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(3, renderbuffers_);
        drawFbo_ = resolveFbo_ = 0;
    }
}

void GlfwApp::updateScreen() {
    if (options_.offscreen) {
        Screen::set(offscreenWidth_, offscreenHeight_);
        return;
    }
    int width = 0;
    int height = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    glfwGetFramebufferSize(window_, &width, &height);
    glfwGetWindowContentScale(window_, &scaleX, &scaleY);
    // Screen is touched only when the pixel size differs. A content scale of 1.5 passes 144 as the
    // third argument.
    if (width != Screen::width() || height != Screen::height()) {
        Screen::set(width, height, 96.0f * scaleX);
    }
}

// The reported size is ignored; updateScreen() queries the window itself, so this path and the
// per-frame call agree.
void GlfwApp::onFramebufferSize(GLFWwindow* window, int /*width*/, int /*height*/) {
    if (GlfwApp* app = appOf(window)) {
        app->updateScreen();
    }
}

void GlfwApp::onIconify(GLFWwindow* window, int iconified) {
    GlfwApp* app = appOf(window);
    if (app == nullptr) {
        return;
    }
    app->iconified_ = iconified == GLFW_TRUE;
    // A minimised game may be killed without warning: what it wrote must be on disk.
    if (app->iconified_) {
        PrefsSyncSystem::syncNow();
    }
    app->updatePause();
}

void GlfwApp::onFocus(GLFWwindow* window, int focused) {
    if (GlfwApp* app = appOf(window)) {
        app->focused_ = focused == GLFW_TRUE;
        app->updatePause();
    }
}

// Losing focus alone does not pause a visible window; it must be iconified, or both unfocused and
// hidden. Offscreen runs never pause.
void GlfwApp::updatePause() {
    const bool visible = glfwGetWindowAttrib(window_, GLFW_VISIBLE) == GLFW_TRUE;
    const bool pause = !options_.offscreen && (iconified_ || (!focused_ && !visible));
    // Repeated events with the same outcome stop here, so they do not restart the clock in the
    // middle of play.
    if (pause == paused_) {
        return;
    }
    paused_ = pause;
    // The time spent paused is not game time: start measuring afresh on resume.
    clockStarted_ = false;
}

// Sleeps until the next deadline. Deadlines advance by a fixed period rather than from the wake-up
// time, so small oversleeps do not add up. A target rate of zero or less falls back to the
// default.
void GlfwApp::pace() {
    using Clock = std::chrono::steady_clock;
    const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kDefaultFrameRate;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const Clock::time_point now = Clock::now();
    // With a 20 ms period and an old deadline of 100, the new one is 120. At time 110 it sleeps 10
    // ms; at 130 it skips the sleep and keeps 120, so the next frame can catch up; at 150 it
    // restarts from 150.
    nextDeadline_ += period;
    // Fell more than a frame behind (a stall): do not rush to catch up.
    if (nextDeadline_ + period < now) {
        nextDeadline_ = now;
        return;
    }
    if (nextDeadline_ > now) {
        std::this_thread::sleep_until(nextDeadline_);
    }
}

bool GlfwApp::frame() {
    if (window_ == nullptr || !installed_) {
        return false;
    }
    // Callbacks run inside this call, so paused_ and the screen size may change before the checks
    // below.
    glfwPollEvents();
    if (glfwWindowShouldClose(window_) == GLFW_TRUE || engine_.quitRequested()) {
        return false;
    }
    // Returns true so the loop keeps turning; nothing is simulated, drawn or counted.
    if (paused_) {
        glfwWaitEventsTimeout(kPausedWaitSeconds);
        return true;
    }
    using Clock = std::chrono::steady_clock;
    float delta = kScreenshotDelta;
    if (!options_.offscreen) {
        const Clock::time_point now = Clock::now();
        // On the first frame and after a pause both times start at now, so that frame's delta is
        // 0.
        if (!clockStarted_) {
            lastFrame_ = now;
            nextDeadline_ = now;
            clockStarted_ = true;
        }
        delta = std::chrono::duration<float>(now - lastFrame_).count();
        lastFrame_ = now;
    }
    updateScreen();
    engine_.frame(delta);
    ++framesDrawn_;
    if (options_.offscreen) {
        // A frame count of 0 or less still draws one frame. Offscreen without a path never ends
        // here; it runs unpaced until a close or quit request.
        if (!options_.screenshotPath.empty() &&
            framesDrawn_ >= static_cast<uint64_t>(std::max(1, options_.screenshotFrames))) {
            std::vector<uint8_t> pixels;
            int width = 0;
            int height = 0;
            readPixels(pixels, width, height);
            screenshotWritten_ = writePng(options_.screenshotPath, pixels, width, height);
            if (screenshotWritten_) {
                Log::info("screenshot written to " + options_.screenshotPath);
            }
            // The loop ends even if writing failed; run() turns screenshotWritten_ into the exit
            // code.
            return false;
        }
        return true;
    }
    glfwSwapBuffers(window_);
    pace();
    return true;
}

void GlfwApp::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = Screen::width();
    height = Screen::height();
    // A blit keeps to the scissor box.
    GlState::enable(GL_SCISSOR_TEST, false);
    if (drawFbo_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Source and destination rectangles match because GL ES does not allow a multisample
        // resolve to scale or move the image.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // Rows must be tightly packed to fit the buffer: at an alignment of 8, a 3-pixel row of 12
    // bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlState::forget();
    // GL's first row is the bottom one; images start at the top.
    for (int y = 0; y < height / 2; ++y) {
        // Swaps row y with its mirror: for height 5, rows 0 and 4, then 1 and 3, while row 2 stays
        // in place.
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    }
}

bool GlfwApp::writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                       int height) {
    // A 2x2 image needs 16 bytes; a shorter buffer is refused so the encoder never reads past its
    // end.
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::error("cannot write " + path);
        return false;
    }
    return true;
}

int GlfwApp::run() {
    while (frame()) {
    }
    // An interactive run always counts as success; a screenshot run does only if the file was
    // written.
    const bool ok = options_.screenshotPath.empty() || screenshotWritten_;
    quit();
    return ok ? 0 : 1;
}

// Each step is guarded or harmless on empty state, so this also works after a failed init() and
// when the destructor follows run().
void GlfwApp::quit() {
    if (installed_) {
        PrefsSyncSystem::syncNow();
        engine_.removeSystem(renderer_);
        systems_->uninstall(engine_);
        installed_ = false;
    }
    // The systems were constructed with references to the backends, so they go first.
    systems_.reset();
    net_.reset();
    audio_.reset();
    input_.reset();
    if (window_ != nullptr) {
        // GL objects are deleted through the current context, which must happen before the window
        // and its context are destroyed.
        glfwMakeContextCurrent(window_);
        renderer_.release();
        destroyOffscreen();
        glfwDestroyWindow(window_);
        window_ = nullptr;
    }
    if (glfwReady_) {
        glfwTerminate();
        glfwReady_ = false;
    }
}

}  // namespace engine
