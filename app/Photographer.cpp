#include "app/Photographer.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "scene/AutoPlayer.h"
#include "scene/Tuning.h"

namespace app {

namespace {

// How long each moment may take to come, in frames of 1/60 s; the whole first day and night
// of a fresh install take about 3,000.
constexpr int kHomeLimit = 60 * 10;
constexpr int kPlayLimit = 60 * 2;
constexpr int kDayLimit = 60 * 60;
constexpr int kDuskLimit = 60 * 120;
constexpr int kCableLimit = 60 * 90;
constexpr int kWinLimit = 60 * 200;
constexpr int kSuccessLimit = 60 * 10;
// The hour of the day picture (the sun high), reached by tapping the sky as a player speeds
// the clock; the dusk picture half an hour before sunset.
constexpr double kDayHour = 12.0;
constexpr double kDuskHour = scene::tuning::kSunsetHour - 0.5;
// A tap that only speeds up the clock: every this many frames, on the open sky near the top.
constexpr int kSkyTapEveryFrames = 12;
constexpr float kSkyTapHeight = 0.86f;
// Frames a moment is left to show itself before its picture: the purchase's camera is on
// its way in, a carried cable has left the battery, the win's coins are counting.
constexpr int kHomeSettleFrames = 30;
constexpr int kPlaySettleFrames = 30;
constexpr int kPurchaseFrames = 36;
constexpr int kCarriedFrames = 45;
constexpr int kLitFrames = 30;
constexpr int kWinFrames = 90;
// Frames drawn before a picture is read: what was built while drawing was off is uploaded.
constexpr int kDrawnFrames = 2;
constexpr uint64_t kPlayerSeed = 1;

bool shown(const engine::SceneObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

bool homeReady() {
    const UiManager* ui = UiManager::Instance.get();
    const HomeCanvas* home = ui != nullptr ? ui->allCanvas.home.get() : nullptr;
    // The cover holds taps off for a second after the screen appears.
    return home != nullptr && shown(&home->sceneObject()) && !shown(home->blockingImg.get());
}

double clockHour() {
    const TimeController* clock = TimeController::Instance.get();
    if (clock == nullptr) {
        return -1.0;
    }
    return std::chrono::duration<double, std::ratio<3600>>(clock->TimeOfDay()).count();
}

bool isDay() {
    const TimeController* clock = TimeController::Instance.get();
    return clock != nullptr && clock->IsDay();
}

bool carryingFromBattery(engine::Scene& scene) {
    const engine::SceneObject* player = scene.findWithTag("Player");
    const WireHandle* wire = player != nullptr ? player->component<WireHandle>() : nullptr;
    return wire != nullptr && wire->ropEnd && wire->fromBattery;
}

bool won() {
    const UiManager* ui = UiManager::Instance.get();
    return ui != nullptr && ui->StateOfGame() == GameState::Win;
}

bool successShown() {
    const UiManager* ui = UiManager::Instance.get();
    const SuccessCanvas* success = ui != nullptr ? ui->allCanvas.success.get() : nullptr;
    return success != nullptr && shown(&success->sceneObject());
}

}  // namespace

Photographer::Photographer(NativeGame& game) : game_(game) {}

bool Photographer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!game_.frame()) {
            return false;
        }
        ++frame_;
    }
    return true;
}

bool Photographer::framesUntil(const Condition& done, int limit,
                               const std::function<void()>& beforeFrame) {
    for (int i = 0; i < limit && !done(); ++i) {
        if (beforeFrame) {
            beforeFrame();
        }
        if (!frames(1)) {
            return false;
        }
    }
    return done();
}

bool Photographer::toHome() {
    return framesUntil(homeReady, kHomeLimit, {});
}

bool Photographer::toPlay() {
    return toHome() && tap("PlayButton") && framesUntil(&UiManager::IsPlaying, kPlayLimit, {});
}

bool Photographer::tap(std::string_view name) {
    engine::SceneObject* object = game_.app().engine().scene().find(name);
    const engine::Button* button =
        object != nullptr ? object->component<engine::Button>() : nullptr;
    const auto* rect = object != nullptr ? object->component<engine::RectTransform>() : nullptr;
    if (button == nullptr || rect == nullptr || !button->interactable ||
        !button->isActiveAndEnabled()) {
        return false;
    }
    game_.scriptedInput().clickMouse(rect->screenRect().center());
    // The press comes in the next frame and the release in the one after.
    return frames(2);
}

bool Photographer::take(const std::string& path) {
    engine::Engine& engine = game_.app().engine();
    const bool wasDrawing = engine.drawing();
    engine.setDrawing(true);
    const bool drawn = frames(kDrawnFrames);
    engine.setDrawing(wasDrawing);
    return drawn && write(path);
}

bool Photographer::write(const std::string& path) {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    game_.app().readPixels(pixels, width, height);
    if (!engine::GlfwApp::writePng(path, pixels, width, height)) {
        return false;
    }
    engine::Log::info("picture written to " + path);
    return true;
}

int Photographer::missed(std::string_view moment) const {
    engine::Log::error("the game did not reach " + std::string(moment) + " (frame " +
                       std::to_string(frame_) + ")");
    return 1;
}

int Photographer::screenshot(const std::string& path, NativeGame::Screen screen, int settleFrames) {
    if (screen == NativeGame::Screen::Play && !toPlay()) {
        return missed("play");
    }
    // Every frame is drawn, as a player's would be; the last one is the picture.
    return frames(settleFrames) && write(path) ? 0 : 1;
}

int Photographer::gallery(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        engine::Log::error("gallery: cannot make " + dir + ": " + error.message());
        return 1;
    }
    const auto file = [&dir](size_t i) { return dir + "/" + std::string(kGalleryFiles[i]); };
    engine::Scene* scene = &game_.app().engine().scene();
    engine::ScriptedInput& input = game_.scriptedInput();
    game_.app().engine().setDrawing(false);

    if (!toHome() || !frames(kHomeSettleFrames)) {
        return missed("the home screen");
    }
    if (!take(file(0))) {
        return 1;
    }
    if (!toPlay() || !frames(kPlaySettleFrames)) {
        return missed("play");
    }
    const engine::Vector2 sky{engine::Screen::width() * 0.5f,
                              engine::Screen::height() * kSkyTapHeight};
    const auto tapSky = [&] {
        if (frame_ % kSkyTapEveryFrames == 0) {
            input.clickMouse(sky);
        }
    };
    if (!framesUntil([] { return clockHour() >= kDayHour; }, kDayLimit, tapSky)) {
        return missed("noon");
    }
    // The day's picture shows the upgrade panel before anything is bought.
    if (!frames(kPlaySettleFrames) || !take(file(1))) {
        return 1;
    }
    if (!tap("UnlockButton") || !frames(kPurchaseFrames)) {
        return missed("a purchase");
    }
    if (!take(file(2))) {
        return 1;
    }

    // From here the game's own scripted player plays on: it buys by day and cables the town
    // by night, through the same scripted input.
    scene::AutoPlayer player(input, kPlayerSeed);
    const auto play = [&] { player.beforeFrame(*scene); };
    if (!framesUntil([] { return isDay() && clockHour() >= kDuskHour; }, kDuskLimit, play)) {
        return missed("dusk");
    }
    if (!take(file(3))) {
        return 1;
    }
    int carried = 0;
    const auto carriedLongEnough = [&] {
        carried = carryingFromBattery(*scene) ? carried + 1 : 0;
        return carried >= kCarriedFrames;
    };
    if (!framesUntil(carriedLongEnough, kCableLimit, play)) {
        return missed("a cable carried by night");
    }
    if (!take(file(4))) {
        return 1;
    }
    // The player stops at the win: the success screen's button is not pressed.
    if (!framesUntil(won, kWinLimit, play) || !frames(kLitFrames)) {
        return missed("the lit town");
    }
    if (!take(file(5))) {
        return 1;
    }
    if (!framesUntil(successShown, kSuccessLimit, {}) || !frames(kWinFrames)) {
        return missed("the win screen");
    }
    if (!take(file(6))) {
        return 1;
    }
    engine::Log::info("gallery: " + std::to_string(std::size(kGalleryFiles)) + " pictures in " +
                      dir + " after " + std::to_string(frame_) + " frames");
    return 0;
}

}  // namespace app
