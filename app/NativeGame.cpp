#include "app/NativeGame.h"

#include <GLES3/gl3.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Vibration.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/net/Network.h"
#include "engine/platform/EngineSystems.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/CheckConnection.h"
#include "game/station/TimeController.h"
#include "scene/GameScene.h"

namespace app {

namespace {

bool parseWhole(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// The device's calendar day: the clock shows only the time of day, but it starts on today.
std::chrono::local_days today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::local_days{std::chrono::year{local.tm_year + 1900} /
                                   std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
                                   std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace

bool NativeGame::parseClockTime(std::string_view text, double& hours) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3) {
        return false;
    }
    int h = 0;
    int m = 0;
    if (!parseWhole(text.substr(0, colon), h) || !parseWhole(text.substr(colon + 1), m)) {
        return false;
    }
    if (h < 0 || h > 23 || m < 0 || m > 59) {
        return false;
    }
    hours = h + m / 60.0;
    return true;
}

bool NativeGame::parseArguments(int argc, const char* const* argv, Options& options,
                                std::string& error) {
    std::vector<std::string> rest;
    if (!engine::GlfwApp::parseArguments(argc, argv, options.window, rest, error)) {
        return false;
    }
    bool dataDirGiven = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        const bool hasValue = i + 1 < rest.size();
        if (arg == "--hidden") {
            options.window.offscreen = true;
            continue;
        }
        if (!hasValue) {
            error = "unknown option or missing value: " + arg;
            return false;
        }
        const std::string& value = rest[++i];
        if (arg == "--data-dir") {
            options.dataDir = value;
            dataDirGiven = true;
        } else if (arg == "--probe-url") {
            options.probeUrl = value;
        } else if (arg == "--at") {
            if (!parseClockTime(value, options.startHour)) {
                error = "--at wants a time of day as HH:MM, not " + value;
                return false;
            }
        } else if (arg == "--measure") {
            if (!parseWhole(value, options.measureFrames) || options.measureFrames < 1) {
                error = "--measure wants a whole number of frames of at least 1";
                return false;
            }
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    const bool scripted = !options.window.screenshotPath.empty() || options.measureFrames > 0;
    options.memoryStore = scripted && !dataDirGiven;
    options.localProbe = scripted && options.probeUrl.empty();
    return true;
}

NativeGame::NativeGame(Options options) : options_(std::move(options)), app_(options_.window) {}

NativeGame::~NativeGame() {
    // The loop flushes the store and lets go of the net backend before either goes away.
    app_.quit();
    if (prefsInstalled_) {
        engine::Prefs::install(nullptr);
    }
    engine::Vibration::setBackend(nullptr);
}

bool NativeGame::init() {
    if (options_.memoryStore) {
        store_ = std::make_unique<engine::MemoryPrefsStore>();
    } else {
        const std::string dir = options_.dataDir.empty()
                                    ? engine::SqlitePrefsStore::defaultDataDirectory()
                                    : options_.dataDir;
        auto file =
            std::make_unique<engine::SqlitePrefsStore>(engine::SqlitePrefsStore::pathIn(dir));
        engine::Log::info("progress kept in " + file->path());
        store_ = std::move(file);
    }
    engine::Prefs::install(store_.get());
    prefsInstalled_ = true;
    engine::Vibration::setBackend(&vibration_);
    // Scripted runs are repeatable: they keep the scene's fixed calendar day.
    if (options_.window.screenshotPath.empty() && options_.measureFrames == 0) {
        TimeController::calendarDate = today();
    }

    if (!app_.init()) {
        return false;
    }
    if (options_.localProbe) {
        localNet_ = std::make_unique<engine::FakeNetBackend>();
        localNet_->script(kLocalProbeUrl, engine::FakeNetBackend::Reply::ok(""));
        app_.systems().net.setBackend(*localNet_);
        engine::Network::setProbeUrl(kLocalProbeUrl);
    } else {
        engine::Network::setProbeUrl(options_.probeUrl.empty()
                                         ? CheckConnection::kDefaultProbeUrl
                                         : std::string_view(options_.probeUrl));
    }
    engine::RenderSettings::reset();
    engine::Engine& engine = app_.engine();
    engine.registerScene(scene::GameScene::kNumber, &scene::GameScene::Build);
    engine.loadSceneNow(scene::GameScene::kNumber);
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
    return app_.run();
}

int NativeGame::measure() {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kMeasureWarmUpFrames; ++i) {
        if (!app_.frame()) {
            return 1;
        }
    }
    glFinish();
    double worst = 0.0;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    for (int i = 0; i < options_.measureFrames; ++i) {
        if (!app_.frame()) {
            return 1;
        }
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        worst = ms > worst ? ms : worst;
        last = now;
    }
    // Offscreen frames are never presented: wait for the rasteriser to finish the last ones.
    glFinish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const engine::GlfwApp::Options& w = app_.options();
    std::printf(
        "measured %d frames at %dx%d (%s, vsync %s): %.1f frames per second, %.2f ms per "
        "frame on average, %.2f ms the slowest, %d draw calls\n",
        options_.measureFrames, w.width, w.height, w.offscreen ? "offscreen, unpaced" : "window",
        w.vsync && !w.offscreen ? "on" : "off", options_.measureFrames / seconds,
        seconds * 1000.0 / options_.measureFrames, worst, app_.renderer().stats().drawCalls);
    app_.quit();
    return 0;
}

}  // namespace app
