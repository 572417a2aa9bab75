#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device/LoggingVibration.h"
#include "engine/input/ScriptedInput.h"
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
// Screenshot, gallery and measuring runs are meant for scripts: unless told otherwise they
// play a fresh install from memory (a README picture must not depend on whoever took it),
// with the random source seeded alike each time, and answer the connectivity probe inside
// the process, so they send nothing anywhere. Pictures and the gallery take their input
// from a script, never from the (hidden) window.
class NativeGame {
  public:
    // What a picture shows: the home screen as the game opens, or the day just after Play.
    enum class Screen { Home, Play };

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
        // Not empty: draw `screen` off-screen, let it settle for `screenshotFrames` frames,
        // write the last one there as a PNG and end.
        std::string screenshotPath;
        int screenshotFrames = kSettleFrames;
        Screen screen = Screen::Home;
        // Not empty: write the gallery's pictures into this directory and end.
        std::string galleryDir;
        // Above 0: play the town of this code (--town), from a fresh install in memory.
        int townLevel = 0;
        uint32_t townSeed = 0;

        // Runs for scripts (pictures, measurements) rather than for a player.
        bool scripted() const {
            return !screenshotPath.empty() || !galleryDir.empty() || measureFrames > 0;
        }
    };

    // The probe address the in-process backend answers; nothing is sent to it.
    static constexpr std::string_view kLocalProbeUrl = "http://127.0.0.1/generate_204";
    // Frames drawn before a measurement starts: shaders, meshes and the font are uploaded.
    static constexpr int kMeasureWarmUpFrames = 60;
    // Frames a picture waits by default (1 s of game time): the lamp beams fade in and the
    // sky takes the clock's colour over the first frames.
    static constexpr int kSettleFrames = 60;
    // Limits of the options: a window of at most 4096 units a side, runs of at most 100,000
    // frames.
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxFrames = 100000;
    // The gallery's pictures: the screen the scripted player is made for.
    static constexpr int kGalleryWidth = 720;
    static constexpr int kGalleryHeight = 1280;
    // Why the shipped game refuses --screenshot and --gallery.
    static constexpr const char* kPicturesElsewhere =
        "sunwire: pictures are taken by sunwire_gallery (./run.sh --screenshot FILE or "
        "./run.sh --gallery DIR)";
    // The random source's seed in scripted runs.
    static constexpr uint64_t kScriptedSeed = 1;

    // The desktop game's options: --data-dir DIR, --probe-url URL, --offline, --at HH:MM,
    // --width W, --height H, --no-vsync, --screenshot FILE [--frames N] [--screen home|play],
    // --measure N [--hidden], --gallery DIR, --town CODE. False with a one-line message (naming the
    // argument and what it accepts) for anything else; `help` is set for --help.
    static bool parseArguments(int argc, const char* const* argv, Options& options,
                               std::string& error, bool* help = nullptr);
    // "HH:MM" (24-hour clock) to hours; false for anything else.
    static bool parseClockTime(std::string_view text, double& hours);
    static const char* usage();

    // A program around the game: reads the arguments (--help, or one line and exit code 2 for
    // what it refuses), opens the window and plays. `pictures` runs the game when given; without
    // it (the shipped game) --screenshot and --gallery are refused before a window opens.
    static int main(int argc, const char* const* argv, int (*pictures)(NativeGame&) = nullptr);

    explicit NativeGame(Options options);
    ~NativeGame();
    NativeGame(const NativeGame&) = delete;
    NativeGame& operator=(const NativeGame&) = delete;

    // Window, store, probe and vibration; registers the game scene, loads it and sets the
    // clock. False (logged) without a display or a GL context.
    bool init();
    // One turn of the desktop loop; false once it should end (the window closed, or a quit
    // signal came).
    bool frame();
    // Runs to the end (window closed, a quit signal, or measurement done). Exit code. Pictures
    // are not taken here: the scripted player they need is no part of the shipped game (see
    // Photographer).
    int run();

    engine::GlfwApp& app() { return app_; }
    // The scripted runs' input (pictures and the gallery tap and drag through it).
    engine::ScriptedInput& scriptedInput() { return scriptedInput_; }
    engine::PrefsStore& store() { return *store_; }
    const Options& options() const { return options_; }

  private:
    void setClock(engine::Scene& scene) const;
    int measure();
    // Why the options cannot run together; empty when they can.
    static std::string conflict(const Options& options, bool hidden, bool framesGiven,
                                bool screenGiven, bool sizeGiven);

    Options options_;
    engine::GlfwApp app_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::FakeNetBackend> localNet_;
    engine::LoggingVibration vibration_;
    engine::ScriptedInput scriptedInput_;
    bool prefsInstalled_ = false;
};

}  // namespace app
