/*
 * Runs the game in a window or offscreen, from the command line to the exit code. main() parses
 * the arguments, builds the game, and after init() hands it to the picture callback or to run(),
 * which either plays until the loop ends or measures frames. parseArguments() settles which
 * options go together and derives from them whether the store is in memory, the window offscreen
 * and the connectivity check answered locally; init() only acts on those flags. The store, the
 * vibration and the local net backend belong to the game but are installed in engine globals, so
 * the destructor takes them out.
 */
#include "app/NativeGame.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameTimes.h"
#include "app/QuitSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/device/Vibration.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/net/Network.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/CheckConnection.h"
#include "game/station/TimeController.h"
#include "scene/GameScene.h"
#include "scene/levels/TownCode.h"
#include "scene/world/TownInPlay.h"

namespace app {

namespace {

// The device's calendar day: the clock shows only the time of day, but it starts on today.
std::chrono::local_days today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2 and needs
    // both corrections.
    return std::chrono::local_days{std::chrono::year{local.tm_year + 1900} /
                                   std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                                   std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace

bool NativeGame::parseClockTime(std::string_view text, double& hours) {
    const size_t colon = text.find(':');
    // Asks for at least one character of hours and exactly two of minutes: "7:30" passes and gives
    // 7.5, "7:5" does not.
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3) {
        return false;
    }
    int64_t h = 0;
    int64_t m = 0;
    if (!CommandLine::parseInteger(text.substr(0, colon), 0, 23, h) ||
        !CommandLine::parseInteger(text.substr(colon + 1), 0, 59, m)) {
        return false;
    }
    hours = static_cast<double>(h) + static_cast<double>(m) / 60.0;
    return true;
}

const char* NativeGame::usage() {
    return "usage: sunwire [--data-dir DIR] [--probe-url URL | --offline] [--at HH:MM] "
           "[--width W] [--height H] [--no-vsync] [--quality low|high] "
           "[--screenshot FILE [--frames N] [--screen home|play]] [--measure N [--hidden]] "
           "[--gallery DIR] [--town CODE]";
}

// Returns false for --help as well as for a fault; `help`, which may be null, tells them apart,
// and `error` is empty for help. When it returns false the options may be half filled and the
// derived flags unset, so they must not be used.
bool NativeGame::parseArguments(int argc, const char* const* argv, Options& options,
                                std::string& error, bool* help) {
    CommandLine args("sunwire", argc, argv);
    bool dataDirGiven = false;
    bool offline = false;
    bool hidden = false;
    bool framesGiven = false;
    bool screenGiven = false;
    bool sizeGiven = false;
    while (args.next()) {
        if (args.is("--help")) {
            if (help != nullptr) {
                *help = true;
            }
            error.clear();
            return false;
        }
        if (args.is("--data-dir")) {
            dataDirGiven = args.text(options.dataDir, "a directory");
        } else if (args.is("--probe-url")) {
            args.webAddress(options.probeUrl);
        } else if (args.is("--offline")) {
            offline = true;
        } else if (args.is("--at")) {
            std::string_view value;
            constexpr std::string_view kForm = "a time of day as HH:MM (00:00 to 23:59)";
            if (args.value(value, kForm) && !parseClockTime(value, options.startHour)) {
                args.reject(kForm);
            }
        } else if (args.is("--width") || args.is("--height")) {
            // The reference picks the side, so both options share one range check. sizeGiven
            // remembers only that a size was asked for, which --gallery refuses.
            int& side = args.is("--width") ? options.window.width : options.window.height;
            sizeGiven = args.number(side, kMinSide, kMaxSide);
        } else if (args.is("--no-vsync")) {
            options.window.vsync = false;
        } else if (args.is("--quality")) {
            std::string quality;
            args.choice(quality, {"low", "high"});
            engine::RenderQuality::fromName(quality, options.window.quality);
        } else if (args.is("--screenshot")) {
            args.text(options.screenshotPath, "a file name for the PNG");
        } else if (args.is("--frames")) {
            framesGiven = args.number(options.screenshotFrames, 1, kMaxFrames);
        } else if (args.is("--screen")) {
            std::string screen;
            screenGiven = args.choice(screen, {"home", "play"});
            options.screen = screen == "play" ? Screen::Play : Screen::Home;
        } else if (args.is("--measure")) {
            args.number(options.measureFrames, 1, kMaxFrames);
        } else if (args.is("--hidden")) {
            hidden = true;
        } else if (args.is("--gallery")) {
            args.text(options.galleryDir, "a directory for the pictures");
        } else if (args.is("--town")) {
            std::string_view value;
            scene::TownCode code;
            if (args.value(value, scene::TownCode::kAccepts) &&
                !scene::TownCode::parse(value, code)) {
                args.reject(scene::TownCode::kAccepts);
            }
            options.townLevel = code.level;
            options.townSeed = code.seed;
        } else {
            args.unknown();
        }
    }
    // Clashes are looked for once all options are known, so their order does not matter. Several
    // may be found, but fail() keeps the first.
    if (args.ok()) {
        if (options.townLevel > 0 && (dataDirGiven || !options.galleryDir.empty())) {
            args.fail(
                "--town plays its town from memory, apart from any saved progress; leave out " +
                std::string(dataDirGiven ? "--data-dir" : "--gallery"));
        }
        if (offline && !options.probeUrl.empty()) {
            args.fail("--offline answers the connectivity check itself; leave out --probe-url");
        }
        const std::string why = conflict(options, hidden, framesGiven, screenGiven, sizeGiven);
        if (!why.empty()) {
            args.fail(why);
        }
    }
    if (!args.ok()) {
        error = args.error();
        return false;
    }
    // The gallery has a fixed size; conflict() has already refused --width and --height beside it,
    // so no wish of the user is overwritten.
    if (!options.galleryDir.empty()) {
        options.window.width = kGalleryWidth;
        options.window.height = kGalleryHeight;
    }
    const bool scripted = options.scripted();
    options.window.offscreen =
        !options.screenshotPath.empty() || !options.galleryDir.empty() || hidden;
    // A town played by its code leaves the saved progress alone.
    options.memoryStore = (scripted && !dataDirGiven) || options.townLevel > 0;
    // A scripted run without --probe-url answers the check itself, so it does not depend on a
    // network.
    options.localProbe = offline || (scripted && options.probeUrl.empty());
    return true;
}

std::string NativeGame::conflict(const Options& options, bool hidden, bool framesGiven,
                                 bool screenGiven, bool sizeGiven) {
    // Counts the runs asked for; each plays the game in its own way, so two cannot share one
    // process.
    const int runs = (options.screenshotPath.empty() ? 0 : 1) +
                     (options.galleryDir.empty() ? 0 : 1) + (options.measureFrames > 0 ? 1 : 0);
    if (runs > 1) {
        return "--screenshot, --measure and --gallery each make a run of their own; give one";
    }
    // A hidden window with nothing to measure would play on unseen, saving into the real
    // data folder, until killed.
    if (hidden && options.measureFrames == 0) {
        return "--hidden goes with --measure N (a measurement without a window)";
    }
    if ((framesGiven || screenGiven) && options.screenshotPath.empty()) {
        return std::string(framesGiven ? "--frames" : "--screen") + " goes with --screenshot FILE";
    }
    // startHour is negative until --at is given, so 0.0, midnight, counts as given.
    if (!options.galleryDir.empty() && (sizeGiven || options.startHour >= 0.0)) {
        return "--gallery plays from the scene's own start at 720 x 1280; leave out " +
               std::string(sizeGiven ? "--width and --height" : "--at");
    }
    return {};
}

// `pictures` is null in the program without the gallery, which then refuses picture options before
// a window opens. When it is set it gets every run, ordinary play included, so the callback must
// hand those on to run() itself.
int NativeGame::main(int argc, const char* const* argv, int (*pictures)(NativeGame&)) {
    Options options;
    std::string error;
    bool help = false;
    if (!parseArguments(argc, argv, options, error, &help)) {
        if (help) {
            std::printf("%s\n", usage());
            return 0;
        }
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const bool wantsPictures = !options.screenshotPath.empty() || !options.galleryDir.empty();
    if (wantsPictures && pictures == nullptr) {
        std::fprintf(stderr, "%s\n", kPicturesElsewhere);
        return 2;
    }
    // Installed before the window opens, so a signal that comes during init is seen by the first
    // frame().
    QuitSignals::install();
    NativeGame game(options);
    if (!game.init()) {
        std::fprintf(stderr, "sunwire: no window could be opened (see the log above)\n");
        return 1;
    }
    return pictures != nullptr ? pictures(game) : game.run();
}

// app_ is built from options_.window, so options_ must be declared ahead of app_ in the class:
// members are initialised in that order, whatever the order here.
NativeGame::NativeGame(Options options) : options_(std::move(options)), app_(options_.window) {}

NativeGame::~NativeGame() {
    // The loop flushes the store and lets go of the net backend before either goes away.
    app_.quit();
    // A game destroyed before init() leaves the installed store alone, as it is not its own.
    if (prefsInstalled_) {
        engine::Prefs::install(nullptr);
    }
    engine::Vibration::setBackend(nullptr);
}

// The order matters: the store, the town, the seed or date and the window come first, then the net
// and input backends that need the running systems, and last the scene, which finds all of it in
// place. On failure the destructor undoes what was installed.
bool NativeGame::init() {
    if (options_.memoryStore) {
        store_ = std::make_unique<engine::MemoryPrefsStore>();
    } else {
        const std::string dir = options_.dataDir.empty()
                                    ? engine::SqlitePrefsStore::defaultDataDirectory()
                                    : options_.dataDir;
        auto file =
            std::make_unique<engine::SqlitePrefsStore>(engine::SqlitePrefsStore::pathIn(dir));
        // Logged before the move, which leaves `file` null.
        engine::Log::info("progress kept in " + file->path());
        store_ = std::move(file);
    }
    engine::Prefs::install(store_.get());
    prefsInstalled_ = true;
    if (options_.townLevel > 0) {
        scene::TownInPlay::choose({options_.townLevel, options_.townSeed});
    }
    engine::Vibration::setBackend(&vibration_);
    // Scripted runs are repeatable: they keep the scene's fixed calendar day and seed.
    if (options_.scripted()) {
        engine::Random::global().reseed(kScriptedSeed);
        engine::TweenSystem::main().random().reseed(kScriptedSeed);
    } else {
        TimeController::calendarDate = today();
        engine::WallClock::setSource(&engine::WallClock::systemSeconds);
    }

    if (!app_.init()) {
        return false;
    }
    if (options_.localProbe) {
        localNet_ = std::make_unique<engine::FakeNetBackend>();
        localNet_->script(kLocalProbeUrl, engine::FakeNetBackend::Reply::ok(""));
        // Only a reference is handed over; localNet_ keeps the fake alive for as long as the loop
        // may use it.
        app_.systems().net.setBackend(*localNet_);
        engine::Network::setProbeUrl(kLocalProbeUrl);
    } else {
        engine::Network::setProbeUrl(options_.probeUrl.empty()
                                         ? CheckConnection::kDefaultProbeUrl
                                         : std::string_view(options_.probeUrl));
    }
    // Picture runs are played by a script, so its input takes the place of the window's.
    if (!options_.screenshotPath.empty() || !options_.galleryDir.empty()) {
        app_.systems().input.setBackend(scriptedInput_);
    }
    engine::RenderSettings::reset();
    engine::Engine& engine = app_.engine();
    engine.registerScene(scene::GameScene::kNumber, &scene::GameScene::Build);
    engine.loadSceneNow(scene::GameScene::kNumber);
    // Needs the loaded scene, as it looks for the clock in it, and must come before the first
    // frame.
    setClock(engine.scene());
    return true;
}

void NativeGame::setClock(engine::Scene& scene) const {
    if (options_.startHour < 0.0) {
        return;
    }
    // Read by the clock before its first frame step; later loads start at the scene's hour.
    if (TimeController* clock = scene.firstComponent<TimeController>()) {
        clock->startHour = static_cast<float>(options_.startHour);
    }
}

int NativeGame::run() {
    if (options_.measureFrames > 0) {
        return measure();
    }
    // run() cannot play the pictures' script; a caller that gets here with such options receives
    // the same exit code as from main().
    if (!options_.screenshotPath.empty() || !options_.galleryDir.empty()) {
        engine::Log::error(kPicturesElsewhere);
        return 2;
    }
    // The body is empty because frame() does the work and its result ends the loop.
    while (frame()) {
    }
    app_.quit();
    return 0;
}

bool NativeGame::frame() {
    // The signal is tested first, so no further frame is played once one has come.
    return !QuitSignals::received() && app_.frame();
}

// Plays warm-up frames, then times the asked number one by one and as a whole. If the loop ends
// early it returns 1 and prints no figures.
int NativeGame::measure() {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kMeasureWarmUpFrames; ++i) {
        if (!app_.frame()) {
            return 1;
        }
    }
    // Waits for the warm-up's drawing, which would otherwise be counted in the first timed frames.
    glFinish();
    std::vector<double> times;
    // Reserved up front so that no growth of the vector falls inside a timed frame.
    times.reserve(static_cast<size_t>(options_.measureFrames));
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    for (int i = 0; i < options_.measureFrames; ++i) {
        if (!app_.frame()) {
            return 1;
        }
        const Clock::time_point now = Clock::now();
        // Measured from the end of one frame to the end of the next, so no time between frames is
        // lost.
        times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    // Offscreen frames are never presented: wait for the rasteriser to finish the last ones.
    glFinish();
    // Includes the wait above, which belongs to no single entry in `times`; the average can
    // therefore lie above the mean of the entries. 600 frames in 5 s print as 120.0 frames per
    // second and 8.33 ms.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const FrameTimes spread = FrameTimes::of(times);
    const engine::GlfwApp::Options& w = app_.options();
    std::printf(
        "measured %d frames at %dx%d (%s, vsync %s): %.1f frames per second, %.2f ms per "
        "frame on average, %.2f ms the median, %.2f ms the slowest, %d over twice the median, "
        "%d draw calls\n",
        options_.measureFrames, w.width, w.height, w.offscreen ? "offscreen, unpaced" : "window",
        w.vsync && !w.offscreen ? "on" : "off", options_.measureFrames / seconds,
        seconds * 1000.0 / options_.measureFrames, spread.median, spread.worst, spread.stalls,
        app_.renderer().stats().drawCalls);
    app_.quit();
    return 0;
}

}  // namespace app
