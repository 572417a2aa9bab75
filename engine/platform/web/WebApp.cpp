#include "engine/platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/BrowserVibration.h"
#include "engine/device/Vibration.h"
#include "engine/input/BrowserTouchInput.h"
#include "engine/net/FetchNetBackend.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/BrowserPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSyncSystem.h"

// clang-format off
EM_JS(int, sunwire_page_has_touch, (), {
    return ("ontouchstart" in window) || (navigator.maxTouchPoints > 0) ? 1 : 0;
});

EM_JS(int, sunwire_page_has_mouse, (), {
    return window.matchMedia && window.matchMedia("(pointer: fine)").matches ? 1 : 0;
});

// Emscripten's OpenAL makes one AudioContext per OpenAL context; browsers start them suspended
// until a user gesture, and the emulation itself only resumes on keys and mouse presses.
// Called from inside the touch or mouse handler, so the resume counts as the gesture's.
// 1 once every context runs.
EM_JS(int, sunwire_resume_audio, (), {
    if (typeof AL === "undefined" || !AL.contexts) return 1;
    var running = 1;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (!context || !context.audioCtx) continue;
        if (context.audioCtx.state !== "running") {
            running = 0;
            try { context.audioCtx.resume(); } catch (e) {}
        }
    }
    return running;
});

// The shell hides its loading bar on the first drawn frame and tests time it from here.
EM_JS(void, sunwire_first_frame_drawn, (), {
    Module["firstFrameMs"] = performance.now();
    if (typeof Module["onFirstFrame"] === "function") Module["onFirstFrame"]();
});

// A paused game holds no audio hardware: the contexts are suspended, as on a hidden page, and
// resumed after. A context no gesture has unlocked yet stays suspended: the browser refuses
// the resume, quietly.
EM_JS(void, sunwire_suspend_audio, (int suspend), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (!context || !context.audioCtx) continue;
        try {
            var done = suspend ? context.audioCtx.suspend() : context.audioCtx.resume();
            if (done && done.catch) done.catch(function() {});
        } catch (e) {}
    }
});

// The shell's word to the player while the drawing is gone: "" takes it away.
EM_JS(void, sunwire_graphics_notice, (const char* textPtr), {
    if (typeof Module["onGraphicsNotice"] === "function") Module["onGraphicsNotice"](UTF8ToString(textPtr));
});

EM_JS(char*, sunwire_query_parameter, (const char* namePtr), {
    var value = "";
    try {
        value = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr)) || "";
    } catch (e) {
        value = "";
    }
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

namespace engine {

namespace {
// The canvas may briefly report no size while the page lays out; never hand the engine 0.
constexpr double kSmallestCss = 1.0;
constexpr double kMillisecondsPerSecond = 1000.0;
// A window of the adaptive resolution lasts half a second and at least ten frames: a phone that
// draws 8 frames a second steps down within seconds, not after half a minute of stutter
// (30 frames a window did), while one frame's hitch cannot end a window by itself. The
// smallest step down per slow window.
constexpr double kWindowSeconds = 0.5;
constexpr int kWindowFrames = 10;
constexpr double kSmallestStep = 0.9;
// Start-up frames (uploads, the first scene build) say nothing about the steady rate.
constexpr uint64_t kWarmFrames = 10;
}  // namespace

WebApp::WebApp() : WebApp(Options{}) {}

WebApp::WebApp(Options options)
    : options_(std::move(options)), ratioCap_(std::max(1.0f, options_.maxPixelRatio)) {}

WebApp::~WebApp() {
    quit();
}

std::string WebApp::queryParameter(const std::string& name) {
    char* value = sunwire_query_parameter(name.c_str());
    std::string out = value != nullptr ? value : "";
    std::free(value);
    return out;
}

bool WebApp::init() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = options_.antialias ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context <= 0) {
        Log::error("this browser gives no WebGL2 context on " + options_.canvas);
        return false;
    }
    context_ = context;
    emscripten_webgl_make_context_current(context);
    updateCanvasSize();
    if (!renderer_.init()) {
        Log::error("the renderer could not start");
        return false;
    }
    // ?quality=low: no shadows and no glow, for phones that cannot afford them.
    RenderQuality quality;
    if (!RenderQuality::fromName(queryParameter("quality"), quality)) {
        Log::warning("?quality= takes low or high; drawing at high");
    }
    renderer_.setQuality(quality);

    input_ = std::make_unique<BrowserTouchInput>();
    input_->setCapabilities(sunwire_page_has_touch() != 0, sunwire_page_has_mouse() != 0);
    input_->setSurface(static_cast<float>(cssHeight_), static_cast<float>(pixelRatio_));
    audio_ = std::make_unique<OpenAlAudioBackend>();
    net_ = std::make_unique<FetchNetBackend>();
    prefs_ = std::make_unique<BrowserPrefsStore>(std::string(BrowserPrefsStore::kDefaultPrefix),
                                                 options_.prefsLimits);
    Prefs::install(prefs_.get());
    vibration_ = std::make_unique<BrowserVibration>();
    Vibration::setBackend(vibration_.get());
    systems_ = std::make_unique<EngineSystems>(*input_, *audio_, *net_);
    systems_->install(engine_);
    engine_.addSystem(renderer_);
    installed_ = true;
    registerCallbacks();
    return true;
}

void WebApp::registerCallbacks() {
    const char* canvas = options_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebApp::onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, &WebApp::onMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebApp::onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, &WebApp::onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, &WebApp::onContextRestored);
}

void WebApp::run() {
    // 0: the browser's own frame rate (requestAnimationFrame); false: return to the caller,
    // whose objects must stay alive for the life of the page.
    emscripten_set_main_loop_arg(&WebApp::frameCallback, this, 0, false);
}

void WebApp::frameCallback(void* app) {
    static_cast<WebApp*>(app)->frame();
}

void WebApp::frame() {
    if (!installed_ || paused_) {
        return;
    }
    if (engine_.quitRequested()) {
        // A page cannot close itself; the game stops and the last frame stays on screen.
        emscripten_cancel_main_loop();
        quit();
        return;
    }
    const double now = emscripten_get_now();
    if (!clockStarted_) {
        lastFrameMs_ = now;
        clockStarted_ = true;
    }
    const float delta = static_cast<float>((now - lastFrameMs_) / kMillisecondsPerSecond);
    lastFrameMs_ = now;
    if (frameStep_) {
        updateCanvasSize();
        frameStep_(engine_);
    } else {
        adaptResolution(delta);
        updateCanvasSize();
        engine_.frame(delta);
    }
    ++framesDrawn_;
    if (framesDrawn_ == 1) {
        sunwire_first_frame_drawn();
    }
}

void WebApp::updateCanvasSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
    cssWidth = std::max(cssWidth, kSmallestCss);
    cssHeight = std::max(cssHeight, kSmallestCss);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(),
                                    double{std::min(1.0f, options_.minPixelRatio)}, ratioCap_);
    if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == pixelRatio_) {
        return;
    }
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    pixelRatio_ = ratio;
    pixelWidth_ = static_cast<int>(std::lround(cssWidth * ratio));
    pixelHeight_ = static_cast<int>(std::lround(cssHeight * ratio));
    emscripten_set_canvas_element_size(options_.canvas.c_str(), pixelWidth_, pixelHeight_);
    Screen::set(pixelWidth_, pixelHeight_, static_cast<float>(96.0 * ratio));
    if (input_ != nullptr) {
        // The ratio actually used: screen pixels are drawing-buffer pixels.
        input_->setSurface(static_cast<float>(cssHeight), static_cast<float>(ratio));
    }
}

void WebApp::adaptResolution(double deltaSeconds) {
    if (framesDrawn_ < kWarmFrames || deltaSeconds <= 0.0) {
        return;
    }
    windowSeconds_ += deltaSeconds;
    if (++windowFrames_ < kWindowFrames || windowSeconds_ < kWindowSeconds) {
        return;
    }
    const double framesPerSecond = windowFrames_ / windowSeconds_;
    windowFrames_ = 0;
    windowSeconds_ = 0.0;
    const double floor = options_.minPixelRatio;
    if (framesPerSecond >= options_.minFramesPerSecond) {
        return;
    }
    // Sharpness goes first; once the ratio is at its floor, the passes step down one a window.
    if (pixelRatio_ <= floor) {
        RenderQuality quality = renderer_.quality();
        if (RenderQuality::lower(quality)) {
            renderer_.setQuality(quality);
            Log::info("frames come at " + std::to_string(static_cast<int>(framesPerSecond)) +
                      "/s: glow " + (quality.glow ? "on" : "off") + ", shadows " +
                      (quality.shadows ? std::to_string(quality.shadowTaps) + " taps" : "off"));
        }
        return;
    }
    // The fill cost goes with the square of the ratio: aim straight at the wanted rate.
    const double step =
        std::min(kSmallestStep, std::sqrt(framesPerSecond / options_.minFramesPerSecond));
    ratioCap_ = std::max(floor, pixelRatio_ * step);
    // Hundredths by hand: float formatting would bring the C library's printf into the page.
    const int hundredths = static_cast<int>(ratioCap_ * 100.0);
    const char tens[] = {'.', static_cast<char>('0' + hundredths / 10 % 10),
                         static_cast<char>('0' + hundredths % 10), '\0'};
    Log::info("frames come at " + std::to_string(static_cast<int>(framesPerSecond)) +
              "/s: drawing at " + std::to_string(hundredths / 100) + tens +
              " pixels per CSS pixel");
}

int WebApp::onTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebApp& app = *static_cast<WebApp*>(userData);
    if (app.input_ == nullptr) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        app.unlockAudio();
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) {
            continue;
        }
        const int id = static_cast<int>(point.identifier);
        const float x = static_cast<float>(point.targetX);
        const float y = static_cast<float>(point.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                app.input_->touchStart(id, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                app.input_->touchMove(id, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                app.input_->touchEnd(id, x, y);
                break;
            default:
                app.input_->touchCancel(id, x, y);
                break;
        }
    }
    // Handled: the browser neither scrolls, zooms nor sends the emulated mouse events after.
    return EM_TRUE;
}

int WebApp::onMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebApp& app = *static_cast<WebApp*>(userData);
    if (app.input_ == nullptr) {
        return EM_FALSE;
    }
    const float x = static_cast<float>(event->targetX);
    const float y = static_cast<float>(event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            app.unlockAudio();
            app.input_->mouseDown(event->button, x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            app.input_->mouseUp(event->button, x, y);
            break;
        default:
            app.input_->mouseMove(x, y);
            break;
    }
    return EM_TRUE;
}

int WebApp::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                         void* userData) {
    static_cast<WebApp*>(userData)->setHidden(event->hidden != 0);
    return EM_FALSE;
}

int WebApp::onContextLost(int /*type*/, const void* /*reserved*/, void* userData) {
    WebApp& app = *static_cast<WebApp*>(userData);
    app.graphicsLost_ = true;
    // The GL names die with the context: forget them (the calls do nothing on a lost context)
    // so that nothing is drawn with them and the restore builds every one anew.
    app.renderer_.release();
    sunwire_graphics_notice("Restoring graphics...");
    app.updatePause();
    // Handled: without preventDefault the browser never restores the context.
    return EM_TRUE;
}

int WebApp::onContextRestored(int /*type*/, const void* /*reserved*/, void* userData) {
    static_cast<WebApp*>(userData)->restoreGraphics();
    return EM_TRUE;
}

void WebApp::restoreGraphics() {
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    if (!renderer_.init()) {
        Log::error("the graphics could not be rebuilt after the context came back");
        sunwire_graphics_notice("The graphics could not be restored. Reload to go on.");
        return;
    }
    graphicsLost_ = false;
    ++graphicsRestores_;
    sunwire_graphics_notice("");
    updatePause();
}

void WebApp::unlockAudio() {
    // A paused game stays silent; the first touch after it resumes unlocks the sound.
    if (audioUnlocked_ || paused_) {
        return;
    }
    audioUnlocked_ = sunwire_resume_audio() != 0;
}

void WebApp::setHidden(bool hidden) {
    hidden_ = hidden;
    updatePause();
}

void WebApp::setHostPaused(bool paused) {
    hostPaused_ = paused;
    updatePause();
}

void WebApp::setMuted(bool muted) {
    hostMuted_ = muted;
    if (!paused_) {
        AudioSystem::setGlobalMute(muted);
    }
}

void WebApp::updatePause() {
    const bool pause = hidden_ || hostPaused_ || graphicsLost_;
    if (pause == paused_) {
        return;
    }
    paused_ = pause;
    if (pause) {
        // A hidden or paused page may be discarded without warning.
        PrefsSyncSystem::syncNow();
        AudioSystem::setGlobalMute(true);
        sunwire_suspend_audio(1);
        return;
    }
    AudioSystem::setGlobalMute(hostMuted_);
    sunwire_suspend_audio(0);
    // The time spent paused is not game time: measure afresh from the next frame.
    clockStarted_ = false;
    windowFrames_ = 0;
    windowSeconds_ = 0.0;
}

void WebApp::quit() {
    if (installed_) {
        PrefsSyncSystem::syncNow();
        engine_.removeSystem(renderer_);
        systems_->uninstall(engine_);
        installed_ = false;
    }
    Vibration::setBackend(nullptr);
    if (prefs_ != nullptr) {
        Prefs::install(nullptr);
    }
    systems_.reset();
    net_.reset();
    audio_.reset();
    input_.reset();
    vibration_.reset();
    prefs_.reset();
    if (context_ > 0) {
        renderer_.release();
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
        context_ = 0;
    }
}

}  // namespace engine
