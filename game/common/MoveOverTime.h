#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Label;
}

// Timed routines for simple linear animations: moving an object to a world or local
// position, and counting a label's number from one value to another, over some seconds.
// A caller asks for a routine and starts it on a component of its choice; it then lives and
// stops with that component.
//
// Step timing, which callers rely on: the first step runs inside the start call; each later
// step runs once per frame after drawing (the routine waits for the end of the frame). A step
// applies the blend for the time elapsed so far and only then adds the frame's (scaled)
// delta, so the first step shows the start value and the exact end value is applied on the
// step after the time has run out. seconds <= 0 applies the end value at once. A routine whose
// object or label is destroyed while it runs ends quietly.
class MoveOverTime : public engine::Component {
  public:
    // The component created last; scene set-ups reach the routines through it.
    static inline engine::Ref<MoveOverTime> instance;

    void onCreate() override;

    // Moves `myObj` in world space from where it is at the first step to `end`. Each step
    // overwrites the position, so something else moving the object meanwhile is undone.
    engine::Routine MoveOverSecondsGlobal(engine::Ref<engine::Transform> myObj, engine::Vector3 end,
                                          float seconds);
    // The same in the object's local space: a moving parent carries the object along.
    engine::Routine MoveOverSecondsLocal(engine::Ref<engine::Transform> myObj, engine::Vector3 end,
                                         float seconds);
    // Counts the label's text from `current` to `end`, each value in NumberText::General form.
    engine::Routine MoveOverSecondsText(engine::Ref<engine::Label> myTxt, float current, float end,
                                        float seconds);

  private:
    friend class MoveOverTimeTestAccess;

    // Counts from 0 toward `end`, reporting each step's value to `callback` (if any) after
    // the delta is added, and the last value once more at the finish.
    engine::Routine MoveOverSecondsFloat(float end, float seconds,
                                         engine::InlineFunction<void(float)> callback);
    // Starts MoveOverSecondsFloat on this component and returns what it has reported by the
    // time the start call returns: the first step's value, which is always 0.
    float GetSmoothValues(float endVal, float timeToTravel);

    // Where GetSmoothValues' routines report; on the component so that the callback stays
    // valid exactly as long as the routine (both die with this component).
    float smoothValue_ = 0.0f;
};
