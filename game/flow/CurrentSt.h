#pragma once

#include "engine/core/ListenerList.h"

// One tutorial step: what runs when it starts and when it finishes. Filled by the scene;
// code may add to either at run time (TutorialSteps::AddMethodCallsToStep...).
struct CurrentSt {
    engine::ListenerList<> stepStart;
    engine::ListenerList<> stepFinish;
};
