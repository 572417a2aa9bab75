#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/ui/Label.h"
#include "game/flow/CurrentSt.h"

// Runs the tutorial's steps in order, on the first level only, once per install. A step may
// start or finish only when the one before it is finished and it is not; finished steps are
// kept under "StepNumber" + index (1 = finished). Progress is all or nothing: becoming active
// with the row of steps not yet all finished clears it, so a tutorial cut short starts over.
class TutorialSteps : public engine::Component {
  public:
    static constexpr const char* StepNumberString = "StepNumber";

    std::vector<CurrentSt> allEvents;
    engine::Ref<engine::Label> tutorialTxtDisplay;
    engine::Ref<engine::Animation> txtAnimation;

    // A step number that is not an index of allEvents is logged and ignored.
    void CallCurrentStepStart(int32_t stepNumber);
    void CallCurrentStepFinish(int32_t stepNumber);
    void DisplayTxtMessage(const std::string& currentString);
    void AddMethodCallsToStepStart(int32_t stepIndex, engine::Callback methodAction);
    void AddMethodCallsToStepFinish(int32_t stepIndex, engine::Callback methodAction);

    void onEnable() override;

  private:
    // The key of currentStep.
    int32_t StepCompleted() const;
    void SetStepCompleted(int32_t value);
    bool TutorialCompleted() { return AllStepsComplete(); }
    // Leaves currentStep at the first unfinished step when it answers false.
    bool AllStepsComplete();
    // The shared gates of start and finish; true when step n may run (currentStep = n then).
    bool PassesGates(int32_t stepNumber);
    bool IsStep(int32_t stepNumber, const char* caller) const;
    std::string StepKey(int32_t step) const;

    int32_t currentStep = 0;
};
