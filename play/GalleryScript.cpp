#include "play/GalleryScript.h"

#include <chrono>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Shown.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

// How long the later moments may take to come, in frames of 1/60 s; the whole first day and
// night of a fresh install take about 3,000.
constexpr int kDayLimit = 60 * 60;
constexpr int kDuskLimit = 60 * 120;
constexpr int kCableLimit = 60 * 90;
constexpr int kWinLimit = 60 * 200;
constexpr int kSuccessLimit = 60 * 10;
// The hour of the day picture (the sun high), reached by tapping the sky as a player speeds
// the clock; the dusk picture half an hour before sunset.
constexpr double kDayHour = 12.0;
constexpr double kDuskHour = tuning::kSunsetHour - 0.5;
// A tap that only speeds up the clock: every this many frames, on the open sky near the top.
constexpr uint64_t kSkyTapEveryFrames = 12;
constexpr float kSkyTapHeight = 0.86f;
// Frames a carried cable has been off its battery before its picture.
constexpr int kCarriedFrames = 45;
// A tap's press and release.
constexpr int kTapFrames = 2;
// Frames drawn before a picture: what was built while drawing was off is uploaded.
constexpr int kDrawnFrames = 2;

using engine::shown;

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

// The moments in the order they come. The day's picture shows the upgrade panel before
// anything is bought, the purchase's the camera on its way in to the new panel; the player
// stops at the win (the success screen's button is not pressed) and the coins count up.
const GalleryScript::Moment GalleryScript::kMoments[] = {
    {"the home screen", "", Until::Home, kHomeLimit, Feed::None, 30, true},
    {"play", "PlayButton", Until::Playing, kPlayLimit, Feed::None, 30, false},
    {"noon", "", Until::Noon, kDayLimit, Feed::SkyTaps, 30, true},
    {"a purchase", "UnlockButton", Until::Now, 0, Feed::None, 36, true},
    {"dusk", "", Until::Dusk, kDuskLimit, Feed::Player, 0, true},
    {"a cable carried by night", "", Until::CableCarried, kCableLimit, Feed::Player, 0, true},
    {"the lit town", "", Until::Won, kWinLimit, Feed::Player, 30, true},
    {"the win screen", "", Until::SuccessShown, kSuccessLimit, Feed::None, 90, true},
};

GalleryScript::GalleryScript(engine::ScriptedInput& input, uint64_t playerSeed)
    : input_(input), player_(input, playerSeed) {}

bool GalleryScript::homeReady() {
    const UiManager* ui = UiManager::Instance.get();
    const HomeCanvas* home = ui != nullptr ? ui->allCanvas.home.get() : nullptr;
    return home != nullptr && shown(&home->sceneObject()) && !shown(home->blockingImg.get());
}

bool GalleryScript::tap(engine::Scene& scene, engine::ScriptedInput& input, std::string_view name) {
    engine::SceneObject* object = scene.find(name);
    const engine::Button* button =
        object != nullptr ? object->component<engine::Button>() : nullptr;
    const auto* rect = object != nullptr ? object->component<engine::RectTransform>() : nullptr;
    if (button == nullptr || rect == nullptr || !button->interactable ||
        !button->isActiveAndEnabled()) {
        return false;
    }
    input.clickMouse(rect->screenRect().center());
    return true;
}

bool GalleryScript::reached(Until until, engine::Scene& scene) {
    switch (until) {
        case Until::Now:
            return true;
        case Until::Home:
            return homeReady();
        case Until::Playing:
            return UiManager::IsPlaying();
        case Until::Noon:
            return clockHour() >= kDayHour;
        case Until::Dusk:
            return isDay() && clockHour() >= kDuskHour;
        case Until::CableCarried:
            // A cable just picked up may still hang at its battery: it counts once carried a
            // while without a break.
            carried_ = carryingFromBattery(scene) ? carried_ + 1 : 0;
            return carried_ >= kCarriedFrames;
        case Until::Won:
            return won();
        case Until::SuccessShown:
            return successShown();
    }
    return false;
}

void GalleryScript::feed(Feed feed, engine::Scene& scene) {
    if (feed == Feed::SkyTaps && frames_ % kSkyTapEveryFrames == 0) {
        input_.clickMouse(
            {engine::Screen::width() * 0.5f, engine::Screen::height() * kSkyTapHeight});
    } else if (feed == Feed::Player) {
        player_.beforeFrame(scene);
    }
}

void GalleryScript::enter(Stage stage, int frames) {
    stage_ = stage;
    left_ = frames;
}

GalleryScript::Step GalleryScript::frame(bool draw) {
    --left_;
    ++frames_;
    return {Action::Frame, draw, {}};
}

void GalleryScript::nextMoment() {
    ++moment_;
    carried_ = 0;
    enter(Stage::Tap, 0);
}

GalleryScript::Step GalleryScript::next(engine::Scene& scene) {
    while (moment_ < std::size(kMoments)) {
        const Moment& moment = kMoments[moment_];
        switch (stage_) {
            case Stage::Tap:
                if (moment.tap.empty()) {
                    enter(Stage::Wait, moment.limit);
                } else if (tap(scene, input_, moment.tap)) {
                    enter(Stage::Tapping, kTapFrames);
                } else {
                    return {Action::Missed, false, moment.name};
                }
                break;
            case Stage::Tapping:
                if (left_ > 0) {
                    return frame(false);
                }
                enter(Stage::Wait, moment.limit);
                break;
            case Stage::Wait:
                if (reached(moment.until, scene)) {
                    enter(Stage::Settle, moment.settleFrames);
                    break;
                }
                if (left_ <= 0) {
                    return {Action::Missed, false, moment.name};
                }
                feed(moment.feed, scene);
                return frame(false);
            case Stage::Settle:
                if (left_ > 0) {
                    return frame(false);
                }
                if (!moment.picture) {
                    nextMoment();
                } else {
                    enter(Stage::Draw, kDrawnFrames);
                }
                break;
            case Stage::Draw:
                if (left_ > 0) {
                    return frame(true);
                }
                enter(Stage::Picture, 0);
                return {Action::Picture, false, kPictures[pictures_++]};
            case Stage::Picture:
                nextMoment();
                break;
        }
    }
    return {Action::Done, false, {}};
}

}  // namespace scene
