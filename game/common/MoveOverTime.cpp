/*
 * Animates a position, a label's number or a plain float through coroutines built on one loop:
 * blend from the start, add the frame's delta, suspend until the end of the frame, repeat while
 * time remains. Elapsed time and start value live in the coroutine frame, so several routines can
 * run side by side. The float routine reports through a callback, which GetSmoothValues points at
 * a member of the component.
 */
#include "game/common/MoveOverTime.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Label.h"
#include "game/common/NumberText.h"

namespace {

// Only called while elapsed < seconds, so seconds is positive here.
float blendFactor(float elapsed, float seconds) {
    return engine::clamp(elapsed / seconds, 0.0f, 1.0f);
}

}  // namespace

void MoveOverTime::onCreate() {
    instance = this;
}

engine::Routine MoveOverTime::MoveOverSecondsGlobal(engine::Ref<engine::Transform> myObj,
                                                    engine::Vector3 end, float seconds) {
    // The handle is a by-value parameter, so the coroutine frame keeps its own copy after the
    // caller has returned.
    if (!myObj) {
        co_return;
    }
    float elapsed = 0.0f;
    const engine::Vector3 start = myObj->position();
    // Moving from 0 to 10 over 1 s with 0.4 s frames shows 0, 4 and 8; elapsed then reaches 1.2
    // and the loop ends.
    while (elapsed < seconds) {
        myObj->setPosition(
            engine::Vector3::lerpUnclamped(start, end, blendFactor(elapsed, seconds)));
        elapsed += engine::Time::delta();
        co_await engine::endOfFrame();
        // The object may have been destroyed during the wait; this test also covers the
        // setPosition after the loop.
        if (!myObj) {
            co_return;
        }
    }
    myObj->setPosition(end);
}

engine::Routine MoveOverTime::MoveOverSecondsLocal(engine::Ref<engine::Transform> myObj,
                                                   engine::Vector3 end, float seconds) {
    if (!myObj) {
        co_return;
    }
    float elapsed = 0.0f;
    const engine::Vector3 start = myObj->localPosition();
    while (elapsed < seconds) {
        myObj->setLocalPosition(
            engine::Vector3::lerpUnclamped(start, end, blendFactor(elapsed, seconds)));
        elapsed += engine::Time::delta();
        co_await engine::endOfFrame();
        if (!myObj) {
            co_return;
        }
    }
    myObj->setLocalPosition(end);
}

engine::Routine MoveOverTime::MoveOverSecondsText(engine::Ref<engine::Label> myTxt, float current,
                                                  float end, float seconds) {
    if (!myTxt) {
        co_return;
    }
    float elapsed = 0.0f;
    // The start comes from the caller; the label's existing text is not read.
    const float start = current;
    while (elapsed < seconds) {
        myTxt->setText(
            NumberText::General(engine::lerpUnclamped(start, end, blendFactor(elapsed, seconds))));
        elapsed += engine::Time::delta();
        co_await engine::endOfFrame();
        if (!myTxt) {
            co_return;
        }
    }
    myTxt->setText(NumberText::General(end));
}

engine::Routine MoveOverTime::MoveOverSecondsFloat(float end, float seconds,
                                                   engine::InlineFunction<void(float)> callback) {
    float elapsed = 0.0f;
    const float start = 0.0f;
    float last = 0.0f;
    while (elapsed < seconds) {
        last = engine::lerpUnclamped(start, end, blendFactor(elapsed, seconds));
        elapsed += engine::Time::delta();
        if (callback) {
            callback(last);
        }
        co_await engine::endOfFrame();
    }
    // A non-positive duration skips the loop, so this is then the only report, with last still 0.
    if (callback) {
        callback(last);
    }
}

float MoveOverTime::GetSmoothValues(float endVal, float timeToTravel) {
    smoothValue_ = 0.0f;
    startRoutine(
        MoveOverSecondsFloat(endVal, timeToTravel, [this](float value) { smoothValue_ = value; }));
    return smoothValue_;
}
