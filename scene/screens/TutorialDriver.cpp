/*
 * Walks the tutorial's steps in order, polling the game each frame. next_ is the current step and
 * started_ tells whether its start has been announced; a step goes from waiting, through started,
 * to done, with at most one such change a frame. The hand is then matched to the result.
 */
#include "scene/screens/TutorialDriver.h"

#include "engine/core/Scene.h"
#include "game/flow/TutorialSteps.h"
#include "game/flow/UiManager.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"

namespace scene {

void TutorialDriver::onFrame() {
    step();
    if (engine::SceneObject* holder = lessonHand.get(); holder != nullptr) {
        // While play is interrupted the hand hides but started_ is kept, so the lesson resumes
        // without a second start call.
        const bool lesson = started_ && UiManager::IsPlaying();
        if (holder->activeSelf() != lesson) {
            holder->setActive(lesson);
        }
    }
}

void TutorialDriver::step() {
    TutorialSteps* tutorial = steps.get();
    if (tutorial == nullptr || next_ >= kSteps || !UiManager::IsPlaying()) {
        return;
    }
    if (!started_) {
        if (mayStart(next_)) {
            tutorial->CallCurrentStepStart(next_);
            started_ = true;
        }
        return;
    }
    // Tested before the phase check below, so a step completed in the very frame its phase ends
    // counts as done and is not repeated.
    if (isDone(next_)) {
        tutorial->CallCurrentStepFinish(next_);
        ++next_;
        started_ = false;
        return;
    }
    // A lesson left undone when its phase ends (the night's cable, the day's purchase) leaves
    // the screen until its phase comes back, and then starts again.
    if (!mayStart(next_)) {
        tutorial->DisplayTxtMessage("");
        started_ = false;
    }
}

// Without a clock it counts as not day, so steps 0 and 1 wait.
bool TutorialDriver::mayStart(int step) const {
    const TimeController* clock = TimeController::Instance.get();
    const bool day = clock != nullptr && clock->IsDay();
    // Day lessons by day, cable lessons by night.
    return step < 2 ? day : !day;
}

bool TutorialDriver::isDone(int step) {
    switch (step) {
        case 0:
            return UiManager::Instance && UiManager::Instance->BPM > TimeController::kTappedTempo;
        case 1: {
            const UnlockManager* station = UnlockManager::Instance.get();
            return station != nullptr && !station->UnlockedSoler.empty();
        }
        // Steps 2 and 3 read the same wire and differ only in ropEnd: set for step 2, cleared
        // again for step 3.
        case 2: {
            const WireHandle* wire = hand();
            return wire != nullptr && wire->fromBattery && wire->ropEnd;
        }
        case 3: {
            const WireHandle* wire = hand();
            return wire != nullptr && wire->fromBattery && !wire->ropEnd;
        }
        default:
            return RopManager::Instance && RopManager::Instance->houseLighted > 0;
    }
}

WireHandle* TutorialDriver::hand() {
    // Searched for on first use, and again whenever the handle is found empty.
    if (!hand_) {
        hand_ = scene().firstComponent<WireHandle>(true);
    }
    return hand_.get();
}

}  // namespace scene
