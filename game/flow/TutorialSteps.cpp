/*
 * Lets a tutorial step run only when the saved flags of that step and the one before it allow it.
 * currentStep is a shared cursor: StepCompleted and SetStepCompleted take no index and act on the
 * step it points to, so it must be set before either is called. Start and finish both go through
 * IsStep and then PassesGates, and the finish writes the flag that opens the next step.
 */
#include "game/flow/TutorialSteps.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"

std::string TutorialSteps::StepKey(int32_t step) const {
    return StepNumberString + std::to_string(step);
}

int32_t TutorialSteps::StepCompleted() const {
    return engine::Prefs::get(StepKey(currentStep), 0);
}

void TutorialSteps::SetStepCompleted(int32_t value) {
    engine::Prefs::set(StepKey(currentStep), value);
}

bool TutorialSteps::AllStepsComplete() {
    // With no steps the loop is skipped and the answer is true, which onEnable takes as nothing to
    // reset.
    const auto count = static_cast<int32_t>(allEvents.size());
    for (int32_t i = 0; i < count; ++i) {
        currentStep = i;
        if (StepCompleted() == 0) {
            return false;
        }
    }
    return true;
}

void TutorialSteps::onEnable() {
    if (AllStepsComplete()) {
        return;
    }
    // Saved flags of 1, 1, 0 all go back to 0 here. The cursor ends on the last index, so after
    // activation currentStep says nothing about progress.
    const auto count = static_cast<int32_t>(allEvents.size());
    for (int32_t i = 0; i < count; ++i) {
        currentStep = i;
        SetStepCompleted(0);
    }
}

bool TutorialSteps::IsStep(int32_t stepNumber, const char* caller) const {
    if (stepNumber >= 0 && static_cast<size_t>(stepNumber) < allEvents.size()) {
        return true;
    }
    // Level content names steps by number; a number past the list is a content slip, not a
    // reason to stop the game.
    engine::Log::warning(std::string(caller) + ": tutorial step " + std::to_string(stepNumber) +
                         " does not exist (" + std::to_string(allEvents.size()) +
                         " steps); ignored");
    return false;
}

bool TutorialSteps::PassesGates(int32_t stepNumber) {
    // Step 0 has no step before it. For step 2, the flag of step 1 must be set and then the flag
    // of step 2 must not be 1.
    if (stepNumber > 0) {
        currentStep = stepNumber - 1;
        if (StepCompleted() == 0) {
            return false;
        }
    }
    currentStep = stepNumber;
    if (StepCompleted() == 1) {
        return false;
    }
    const LevelManager* levels = LevelManager::Instance.get();
    if (levels == nullptr || !levels->ThisLevel || !levels->ThisLevel->includesTutorial) {
        return false;
    }
    if (LevelManager::LevelDisplay() > 1) {
        return false;
    }
    // Also leaves currentStep at the first unfinished step, which, as steps finish in order,
    // is stepNumber.
    return !AllStepsComplete();
}

void TutorialSteps::CallCurrentStepStart(int32_t stepNumber) {
    if (!IsStep(stepNumber, "CallCurrentStepStart") || !PassesGates(stepNumber)) {
        return;
    }
    allEvents[static_cast<size_t>(currentStep)].stepStart.invoke();
}

void TutorialSteps::CallCurrentStepFinish(int32_t stepNumber) {
    if (!IsStep(stepNumber, "CallCurrentStepFinish") || !PassesGates(stepNumber)) {
        return;
    }
    // A finish listener may call into the tutorial again and move currentStep; the step that
    // finishes is the one that passed the gates.
    const int32_t step = currentStep;
    allEvents[static_cast<size_t>(step)].stepFinish.invoke();
    engine::Log::info("Step Finished" + std::to_string(step));
    // The flag is written after the listeners have run, so a listener that asks for the next step
    // from inside this finish is still refused by PassesGates.
    currentStep = step;
    SetStepCompleted(1);
}

void TutorialSteps::DisplayTxtMessage(const std::string& currentString) {
    if (tutorialTxtDisplay) {
        tutorialTxtDisplay->setText(currentString);
    }
    if (txtAnimation) {
        txtAnimation->play();
    }
}

void TutorialSteps::AddMethodCallsToStepStart(int32_t stepIndex, engine::Callback methodAction) {
    if (IsStep(stepIndex, "AddMethodCallsToStepStart")) {
        allEvents[static_cast<size_t>(stepIndex)].stepStart.add(std::move(methodAction));
    }
}

void TutorialSteps::AddMethodCallsToStepFinish(int32_t stepIndex, engine::Callback methodAction) {
    if (IsStep(stepIndex, "AddMethodCallsToStepFinish")) {
        allEvents[static_cast<size_t>(stepIndex)].stepFinish.add(std::move(methodAction));
    }
}
