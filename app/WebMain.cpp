// The phone build's entry point: the game scene in the page's canvas, driven by the browser's
// frame callback. The probe address comes from the page's query string (?probe=URL); without
// one the game probes a file of its own site (another origin would need CORS consent, which
// a public probe does not give). The page reads a small state summary for its tests through
// sunwire_state_json (window.sunwireState() in the shell). The test build of the page adds
// the gallery and the test drive (see WebTestHooks).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/WebState.h"
#include "app/WebTestHooks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Shown.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/net/Network.h"
#include "engine/net/ProbeAddress.h"
#include "engine/platform/web/WebApp.h"
#include "engine/prefs/BrowserPrefsStore.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SavedProgressLimits.h"
#include "game/flow/UiManager.h"
#include "game/grid/PlayerJoystick.h"
#include "game/station/TimeController.h"
#include "scene/GameScene.h"
#include "scene/levels/TownCode.h"
#include "scene/screens/GuideReport.h"
#include "scene/world/TownInPlay.h"

namespace {

using webstate::appendBool;
using webstate::appendNumber;
using webstate::appendString;
using webstate::closeObject;

// Served next to the page by web/serve.mjs and by any static host. The query keeps the page's
// service worker from answering it out of its cache: the probe must reach the network.
constexpr std::string_view kSameSiteProbe = "manifest.webmanifest?probe";
// The buttons the page's tests press, by object name.
constexpr std::string_view kButtons[] = {
    "PlayButton",     "UnlockButton", "BatteryButton",   "IncomeButton",   "MergeButton",
    "ContinueButton", "RetryButton",  "ConnectionRetry", "SettingsButton", "CloseButton"};

engine::WebApp* theApp = nullptr;
std::string stateJson;

using engine::shown;

// A button's rectangle in CSS pixels from the canvas's top-left corner, as a page sees it.
void appendButton(std::string& out, engine::Scene& scene, std::string_view name, float ratio) {
    engine::SceneObject* object = scene.find(name);
    const engine::Button* button =
        object != nullptr ? object->component<engine::Button>() : nullptr;
    const engine::RectTransform* rect =
        object != nullptr ? object->component<engine::RectTransform>() : nullptr;
    if (button == nullptr || rect == nullptr) {
        return;
    }
    const engine::Rect r = rect->screenRect();
    out += '"';
    out += name;
    out += "\":{";
    appendNumber(out, "x", r.x / ratio);
    appendNumber(out, "y", (static_cast<float>(engine::Screen::height()) - r.yMax()) / ratio);
    appendNumber(out, "width", r.width / ratio);
    appendNumber(out, "height", r.height / ratio);
    appendBool(out, "shown", button->isActiveAndEnabled());
    appendBool(out, "interactable", button->interactable);
    closeObject(out);
    out += ',';
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* sunwire_state_json() {
    std::string& out = stateJson;
    out.assign("{");
    if (theApp == nullptr) {
        appendBool(out, "ready", false);
        closeObject(out);
        return out.c_str();
    }
    engine::WebApp& app = *theApp;
    engine::Scene& scene = app.engine().scene();
    const float ratio = static_cast<float>(app.pixelRatio());
    appendBool(out, "ready", true);
    appendNumber(out, "frames", static_cast<double>(app.framesDrawn()));
    // The game's own clock in seconds (what a frame's step adds up to), for waits counted in
    // play rather than on a busy machine's wall clock.
    appendNumber(out, "seconds", engine::Time::time());
    appendBool(out, "paused", app.paused());
    appendBool(out, "muted", app.muted());
    appendBool(out, "graphicsLost", app.graphicsLost());
    appendNumber(out, "graphicsRestores", app.graphicsRestores());
    appendBool(out, "saving", app.prefs().isSaving());
    appendString(out, "heldElsewhere", app.prefs().heldElsewhereText());
    appendNumber(out, "screenWidth", engine::Screen::width());
    appendNumber(out, "screenHeight", engine::Screen::height());
    appendNumber(out, "pixelRatio", ratio);
    const UiManager* ui = UiManager::Instance.get();
    if (ui != nullptr) {
        appendNumber(out, "state", static_cast<int>(ui->StateOfGame()));
        appendBool(out, "playing", UiManager::IsPlaying());
        const HomeCanvas* home = ui->allCanvas.home.get();
        appendBool(out, "home", home != nullptr && shown(&home->sceneObject()));
        // The home screen's cover swallows taps until it lifts.
        appendBool(out, "homeBlocked", home != nullptr && shown(home->blockingImg.get()));
        if (home != nullptr && home->levelTxt.get() != nullptr) {
            appendString(out, "levelText", home->levelTxt->text());
        }
    }
    appendNumber(out, "coins", UiManager::TotalCoins());
    appendNumber(out, "level", LevelManager::LevelDisplay());
    appendString(out, "town", scene::TownInPlay::caption());
    if (const TimeController* clock = TimeController::Instance.get()) {
        appendBool(out, "day", clock->IsDay());
    }
    appendBool(out, "offline", shown(scene.find("NoInternetDialog")));
    if (const engine::SceneObject* player = scene.findWithTag("Player")) {
        const engine::Vector3 p = player->transform().position();
        out += "\"player\":{";
        appendNumber(out, "x", p.x);
        appendNumber(out, "y", p.y);
        appendNumber(out, "z", p.z);
        closeObject(out);
        out += ',';
    }
    if (const PlayerJoystick* stick = ui != nullptr ? ui->joystick.get() : nullptr) {
        // What the thumb asks of the character this frame, and whether its base is up.
        out += "\"stick\":{";
        appendNumber(out, "x", stick->input.x);
        appendNumber(out, "y", stick->input.y);
        appendBool(out, "held", stick->background && shown(&stick->background->sceneObject()));
        closeObject(out);
        out += ',';
    }
    scene::GuideReport::append(out, scene, ratio);
    WebTestHooks::appendState(out);
    out += "\"buttons\":{";
    for (const std::string_view name : kButtons) {
        appendButton(out, scene, name, ratio);
    }
    closeObject(out);
    out += ',';
    webstate::appendLayout(out, scene, ratio);
    webstate::appendSettling(out, scene);
    webstate::appendSight(out, scene, ratio);
    webstate::appendSlots(out, ratio);
    closeObject(out);
    return out.c_str();
}

// The embedding page's controls (Module.sunwire in the shell): a paused game neither runs nor
// sounds; a muted one runs silent.
extern "C" EMSCRIPTEN_KEEPALIVE void sunwire_pause(int paused) {
    if (theApp != nullptr) {
        theApp->setHostPaused(paused != 0);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void sunwire_set_muted(int muted) {
    if (theApp != nullptr) {
        theApp->setMuted(muted != 0);
    }
}

namespace {

// Digits with at most one point ("1.5", "2", ".75"); anything else is -1. A hand-written
// parser keeps the C library's float scanner out of the download.
float parseDecimal(std::string_view text) {
    float value = 0.0f;
    float scale = 1.0f;
    bool point = false;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale *= 0.1f;
                value += static_cast<float>(c - '0') * scale;
            } else {
                value = value * 10.0f + static_cast<float>(c - '0');
            }
        } else {
            return -1.0f;
        }
    }
    return digits ? value : -1.0f;
}

// ?maxratio=R caps the drawing buffer's pixels per CSS pixel (the loop may lower it further
// on a slow device); ?antialias=1 turns on multisampling.
engine::WebApp::Options pageOptions() {
    engine::WebApp::Options options;
    options.prefsLimits = SavedProgressLimits::table();
    const std::string ratio = engine::WebApp::queryParameter("maxratio");
    if (!ratio.empty()) {
        const float value = parseDecimal(ratio);
        if (value >= 0.5f && value <= 4.0f) {
            options.maxPixelRatio = value;
        }
    }
    if (engine::WebApp::queryParameter("antialias") == "1") {
        options.antialias = true;
    }
    return options;
}

// One or two digits from `at` on, moving `at` past them; -1 without a digit. Read by hand:
// the scanf family would bring its float reading into the download for two small numbers.
int twoDigits(std::string_view text, size_t& at) {
    int value = -1;
    for (int taken = 0; taken < 2 && at < text.size() && text[at] >= '0' && text[at] <= '9';
         ++taken) {
        value = (value < 0 ? 0 : value * 10) + (text[at++] - '0');
    }
    return value;
}

// ?at=HH:MM starts the first load's clock at that time of day (tests reach the night at
// once); anything else leaves the scene's hour.
void setClock(engine::Scene& scene) {
    const std::string at = engine::WebApp::queryParameter("at");
    size_t next = 0;
    const int hours = twoDigits(at, next);
    const bool colon = next < at.size() && at[next] == ':';
    next += colon ? 1 : 0;
    const int minutes = colon ? twoDigits(at, next) : -1;
    if (next != at.size() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return;
    }
    if (TimeController* clock = scene.firstComponent<TimeController>()) {
        clock->startHour = static_cast<float>(hours) + static_cast<float>(minutes) / 60.0f;
    }
}

}  // namespace

// clang-format off
EM_JS(char*, sunwire_page_origin, (), {
    var origin = String(window.location.origin);
    var size = lengthBytesUTF8(origin) + 1;
    var out = _malloc(size);
    stringToUTF8(origin, out, size);
    return out;
});
// clang-format on

namespace {

// ?probe= when it names the page's own origin; anything else is ignored with one console line,
// so a link cannot make the page send requests to another host.
std::string probeAddress() {
    const std::string probe = engine::WebApp::queryParameter("probe");
    if (probe.empty()) {
        return std::string(kSameSiteProbe);
    }
    char* origin = sunwire_page_origin();
    const std::string pageOrigin = origin != nullptr ? origin : "";
    std::free(origin);
    std::string resolved;
    std::string why;
    if (engine::ProbeAddress::accept(probe, pageOrigin, resolved, why)) {
        return resolved;
    }
    engine::Log::warning("?probe= ignored (" + why + "); probing the site's own " +
                         std::string(kSameSiteProbe));
    return std::string(kSameSiteProbe);
}

}  // namespace

// ?town=CODE plays that town from a fresh install in memory, leaving the saved progress in the
// browser as it was; a code that names no town is said on the home screen instead, and the
// game opens on the saved progress.
void chooseTown() {
    const std::string asked = engine::WebApp::queryParameter("town");
    if (asked.empty()) {
        return;
    }
    scene::TownCode code;
    if (!scene::TownCode::parse(asked, code)) {
        scene::TownInPlay::refuse(asked);
        engine::Log::warning(scene::TownInPlay::refusal(asked));
        return;
    }
    static engine::MemoryPrefsStore store;
    engine::Prefs::install(&store);
    scene::TownInPlay::choose(code);
}

int main() {
    static engine::WebApp app(pageOptions());
    if (!app.init()) {
        std::fprintf(stderr, "Sunwire cannot start in this browser\n");
        return 1;
    }
    engine::Network::setProbeUrl(probeAddress());
    WebTestHooks::install(app);
    chooseTown();
    // Time away and the day's reward count real days; the gallery plays a fresh install from
    // memory, which has no time away to count.
    engine::WallClock::setSource(&engine::WallClock::systemSeconds);
    engine::RenderSettings::reset();
    app.engine().registerScene(scene::GameScene::kNumber, &scene::GameScene::Build);
    app.engine().loadSceneNow(scene::GameScene::kNumber);
    setClock(app.engine().scene());
    theApp = &app;
    app.run();
    return 0;
}
