#include "app/WebTestHooks.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <string>
#include <string_view>

#include "app/WebGallery.h"
#include "app/WebState.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebApp.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelPassFail.h"
#include "game/flow/LevelProperties.h"
#include "game/station/TimeController.h"
#include "scene/behaviours/LevelGoal.h"

namespace {

using webstate::appendBool;
using webstate::appendNumber;
using webstate::appendString;
using webstate::closeObject;

WebGallery* theGallery = nullptr;

}  // namespace

// With ?gallery=1 the page plays the gallery's script instead of a player's game (see
// WebGallery); the state says which picture is due and sunwire_gallery_taken() lets it go on.
void WebTestHooks::install(engine::WebApp& app) {
    if (engine::WebApp::queryParameter("gallery") == "1") {
        static WebGallery gallery(app);
        gallery.install();
        theGallery = &gallery;
    }
}

void WebTestHooks::appendState(std::string& out) {
    if (theGallery != nullptr) {
        const WebGallery& gallery = *theGallery;
        out += "\"gallery\":{";
        appendString(out, "due", gallery.due());
        appendString(out, "missed", gallery.missed());
        appendBool(out, "done", gallery.done());
        appendNumber(out, "pictures", static_cast<double>(gallery.pictures()));
        appendNumber(out, "frames", static_cast<double>(gallery.frames()));
        closeObject(out);
        out += ',';
    }
}

// The page has the gallery's due picture; the game goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void sunwire_gallery_taken() {
    if (theGallery != nullptr) {
        theGallery->taken();
    }
}

// For the page's tests, which must reach every screen in seconds: "night" and "day" set the
// clock to 22:00 and 8:00 of its day, "win" and "lose" end the level through its own goal and
// the flow (the level's award included). Anything else is logged and ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void sunwire_test_drive(const char* command) {
    const std::string_view what = command != nullptr ? command : "";
    TimeController* clock = TimeController::Instance.get();
    const LevelManager* levels = LevelManager::Instance.get();
    const LevelProperties* level = levels != nullptr ? levels->ThisLevel.get() : nullptr;
    if ((what == "night" || what == "day") && clock != nullptr) {
        const auto hours = std::chrono::hours(what == "night" ? 22 : 8);
        clock->currentTime = std::chrono::floor<std::chrono::days>(clock->currentTime) + hours;
    } else if (what == "win" && level != nullptr) {
        if (scene::LevelGoal* goal = level->sceneObject().component<scene::LevelGoal>()) {
            goal->Win();
        }
    } else if (what == "lose" && level != nullptr && level->passFail) {
        level->passFail->ExplicitFail();
    } else {
        engine::Log::warning("sunwire_test_drive: nothing to do for '" + std::string(what) + "'");
    }
}
