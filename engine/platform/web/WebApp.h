#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsLimits.h"
#include "engine/render/gl/GlRenderer.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine {

class BrowserPrefsStore;
class BrowserTouchInput;
class BrowserVibration;
class EngineSystems;
class FetchNetBackend;
class OpenAlAudioBackend;

// The browser loop: a WebGL2 context on the page's canvas, the engine's systems with the web
// backends (touch and mouse, OpenAL emulation, fetch, localStorage, navigator.vibrate) and the
// GL renderer, driven from the browser's animation-frame callback. The same steps as the
// desktop loop: init, one frame per callback, the page's events, quit.
//
// The canvas's drawing buffer follows its CSS size times the device pixel ratio (capped at
// maxPixelRatio, which bounds the fill cost on very dense phone screens). When the frames
// come slower than minFramesPerSecond on average, the cap steps down towards minPixelRatio:
// a slow phone (or software rendering) trades sharpness for a smooth frame rate. It never
// steps back up within a visit, so the picture does not pump. Touch callbacks sit
// on the canvas itself (listeners on the document are passive and cannot stop the page from
// scrolling). The first touch or click resumes the audio context, which browsers start
// suspended. While the page is hidden, or the embedding page pauses the game, the clock stops,
// the audio context is suspended and the store is flushed. A lost WebGL context stops the
// drawing (and the clock) until the browser restores it; then every GPU resource is built
// again and the page's shell shows "Restoring graphics..." meanwhile. performance.now() is
// read here only, and handed to Engine::frame.
class WebApp {
  public:
    struct Options {
        std::string canvas = "#canvas";  // CSS selector of the canvas element
        float maxPixelRatio = 2.0f;
        float minPixelRatio = 1.0f;
        float minFramesPerSecond = 50.0f;
        // Off: at two device pixels per CSS pixel the edges are fine, and multisampling
        // costs more fill than a phone's GPU has to spare.
        bool antialias = false;
        // The values each saved key may hold (see PrefsLimits); must outlive the app.
        std::span<const PrefsLimit> prefsLimits;
    };

    WebApp();
    explicit WebApp(Options options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Context, backends, store, systems and renderer. False (logged) without WebGL2. The caller
    // registers and loads its scene after this, then calls run().
    bool init();
    // Hands the loop to the browser and returns; the app must outlive the page.
    void run();
    // One animation frame: canvas size, one engine frame unless hidden.
    void frame();
    // Flushes the store and takes everything down; safe to call twice.
    void quit();
    // While set, runs on every animation frame in place of the engine's own frame: a script
    // that steps the game by itself (the gallery). The canvas still follows the page's size;
    // the resolution stays, as the script's pace says nothing about the device's.
    void setFrameStep(std::function<void(Engine&)> step) { frameStep_ = std::move(step); }

    Engine& engine() { return engine_; }
    EngineSystems& systems() { return *systems_; }
    GlRenderer& renderer() { return renderer_; }
    BrowserPrefsStore& prefs() { return *prefs_; }
    bool paused() const { return paused_; }
    // The embedding page's pause (Module.sunwire.pause()/resume()) and mute, apart from the
    // page being hidden and from the game's own sound setting.
    void setHostPaused(bool paused);
    void setMuted(bool muted);
    bool muted() const { return hostMuted_; }
    // While the WebGL context is lost nothing draws; restores counts the contexts rebuilt.
    bool graphicsLost() const { return graphicsLost_; }
    uint32_t graphicsRestores() const { return graphicsRestores_; }
    uint64_t framesDrawn() const { return framesDrawn_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Drawing-buffer pixels per CSS pixel (the device pixel ratio, capped).
    double pixelRatio() const { return pixelRatio_; }

    // The page address's query parameter `name` ("" when absent), e.g. ?probe=URL.
    static std::string queryParameter(const std::string& name);

  private:
    static void frameCallback(void* app);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* app);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* app);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* app);
    static int onContextLost(int type, const void* reserved, void* app);
    static int onContextRestored(int type, const void* reserved, void* app);
    void registerCallbacks();
    void updateCanvasSize();
    void adaptResolution(double deltaSeconds);
    void unlockAudio();
    void setHidden(bool hidden);
    // Pauses while hidden, paused by the host or without graphics; resumes when none holds.
    void updatePause();
    void restoreGraphics();

    Options options_;
    std::function<void(Engine&)> frameStep_;
    Engine engine_;
    GlRenderer renderer_;
    std::unique_ptr<BrowserTouchInput> input_;
    std::unique_ptr<OpenAlAudioBackend> audio_;
    std::unique_ptr<FetchNetBackend> net_;
    std::unique_ptr<BrowserPrefsStore> prefs_;
    std::unique_ptr<BrowserVibration> vibration_;
    std::unique_ptr<EngineSystems> systems_;
    intptr_t context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool installed_ = false;
    bool paused_ = false;
    bool hidden_ = false;
    bool hostPaused_ = false;
    bool hostMuted_ = false;
    bool graphicsLost_ = false;
    uint32_t graphicsRestores_ = 0;
    bool audioUnlocked_ = false;
    bool clockStarted_ = false;
    double lastFrameMs_ = 0.0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
    double pixelRatio_ = 0.0;
    double ratioCap_ = 0.0;
    // The frame-time window the resolution adapts by.
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    uint64_t framesDrawn_ = 0;
};

}  // namespace engine
