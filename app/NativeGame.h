#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/LoggingVibration.h"
#include "engine/platform/GlfwApp.h"

namespace engine {
class FakeNetBackend;
class PrefsStore;
class Scene;
}  // namespace engine

namespace app {

// The desktop game: the GLFW loop with the real game scene, the saved progress in SQLite, the
// connectivity probe and the desktop's logging vibration. main() parses the options and
// calls run(); the GL tests make one with offscreen options and drive frame() themselves.
//
// Screenshot and measuring runs are meant for scripts: unless told otherwise they play a
// fresh install from memory (a README picture must not depend on whoever took it) and
// answer the connectivity probe inside the process, so they send nothing anywhere.
class NativeGame {
  public:
    struct Options {
        engine::GlfwApp::Options window;
        // Directory of the store file; empty: the user's data directory.
        std::string dataDir;
        // A fresh store in memory instead of the file.
        bool memoryStore = false;
        // Empty: CheckConnection::kDefaultProbeUrl, or the in-process answer (localProbe).
        std::string probeUrl;
        bool localProbe = false;
        // Hour of the game clock at start (22.5 is 22:30); below 0 the scene's own.
        double startHour = -1.0;
        // Above 0: draw this many frames after a short warm-up, print the frame rate, end.
        int measureFrames = 0;
    };

    // The probe address the in-process backend answers; nothing is sent to it.
    static constexpr std::string_view kLocalProbeUrl = "http://127.0.0.1/generate_204";
    // Frames drawn before a measurement starts: shaders, meshes and the font are uploaded.
    static constexpr int kMeasureWarmUpFrames = 60;

    // The window's options (GlfwApp::parseArguments) plus --data-dir DIR, --probe-url URL,
    // --at HH:MM, --measure N and --hidden (offscreen without a picture). False with a message
    // for an unknown option or a bad value.
    static bool parseArguments(int argc, const char* const* argv, Options& options,
                               std::string& error);
    // "HH:MM" (24-hour clock) to hours; false for anything else.
    static bool parseClockTime(std::string_view text, double& hours);

    explicit NativeGame(Options options);
    ~NativeGame();
    NativeGame(const NativeGame&) = delete;
    NativeGame& operator=(const NativeGame&) = delete;

    // Window, store, probe and vibration; registers the game scene, loads it and sets the
    // clock. False (logged) without a display or a GL context.
    bool init();
    // One turn of the desktop loop; false once it should end.
    bool frame() { return app_.frame(); }
    // Runs to the end (window closed, screenshot written or measurement done). Exit code.
    int run();

    engine::GlfwApp& app() { return app_; }
    engine::PrefsStore& store() { return *store_; }
    const Options& options() const { return options_; }

  private:
    void setClock(engine::Scene& scene) const;
    int measure();

    Options options_;
    engine::GlfwApp app_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::FakeNetBackend> localNet_;
    engine::LoggingVibration vibration_;
    bool prefsInstalled_ = false;
};

}  // namespace app
