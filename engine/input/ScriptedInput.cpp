/*
 * Plays back planned input by counting collectEvents calls as frames. The public actions all end
 * in schedule, which stamps an event with an absolute frame number; collectEvents later moves the
 * due ones to the caller and keeps the rest. Gestures such as drag are split into single events
 * when they are requested, so actions that overlap in time simply interleave.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

using Kind = InputEvent::Kind;

ScriptedInput::ScriptedInput() {
    scheduled_.reserve(256);
}

void ScriptedInput::schedule(int afterFrames, Kind kind, int code, Vector2 position) {
    // Counts from the frames already collected. After 5 of them, afterFrames 2 gives frame 5 + 1 +
    // 2 = 8, the third collection from now. Negative values count as 0.
    const uint64_t frame = framesCollected_ + 1 + static_cast<uint64_t>(std::max(afterFrames, 0));
    scheduled_.push_back(Scheduled{frame, InputEvent{kind, code, position}});
}

void ScriptedInput::moveMouse(Vector2 position, int afterFrames) {
    schedule(afterFrames, Kind::MouseMove, 0, position);
}

void ScriptedInput::pressMouse(Vector2 position, int button, int afterFrames) {
    // Same-frame events keep their order, so the pointer is already in place when the button event
    // is applied.
    schedule(afterFrames, Kind::MouseMove, 0, position);
    schedule(afterFrames, Kind::MouseDown, button, position);
}

void ScriptedInput::releaseMouse(Vector2 position, int button, int afterFrames) {
    schedule(afterFrames, Kind::MouseMove, 0, position);
    schedule(afterFrames, Kind::MouseUp, button, position);
}

void ScriptedInput::clickMouse(Vector2 position, int button, int afterFrames) {
    pressMouse(position, button, afterFrames);
    releaseMouse(position, button, afterFrames + 1);
}

void ScriptedInput::dragMouse(Vector2 from, Vector2 to, int moves, int button, int afterFrames) {
    drag(Kind::MouseDown, Kind::MouseMove, Kind::MouseUp, button, from, to, moves, afterFrames);
}

void ScriptedInput::scroll(Vector2 notches, int afterFrames) {
    schedule(afterFrames, Kind::Scroll, 0, notches);
}

void ScriptedInput::beginTouch(int fingerId, Vector2 position, int afterFrames) {
    schedule(afterFrames, Kind::TouchBegin, fingerId, position);
}

void ScriptedInput::moveTouch(int fingerId, Vector2 position, int afterFrames) {
    schedule(afterFrames, Kind::TouchMove, fingerId, position);
}

void ScriptedInput::endTouch(int fingerId, Vector2 position, int afterFrames) {
    schedule(afterFrames, Kind::TouchEnd, fingerId, position);
}

void ScriptedInput::cancelTouch(int fingerId, Vector2 position, int afterFrames) {
    schedule(afterFrames, Kind::TouchCancel, fingerId, position);
}

void ScriptedInput::tap(int fingerId, Vector2 position, int afterFrames) {
    beginTouch(fingerId, position, afterFrames);
    endTouch(fingerId, position, afterFrames + 1);
}

void ScriptedInput::dragTouch(int fingerId, Vector2 from, Vector2 to, int moves, int afterFrames) {
    drag(Kind::TouchBegin, Kind::TouchMove, Kind::TouchEnd, fingerId, from, to, moves, afterFrames);
}

// Shared by mouse and touch. With 4 moves from x 0 to 100, the press comes at afterFrames, x 25,
// 50, 75 and 100 in the next four frames, and the release in the fifth.
void ScriptedInput::drag(Kind begin, Kind move, Kind end, int code, Vector2 from, Vector2 to,
                         int moves, int afterFrames) {
    const bool mouse = begin == Kind::MouseDown;
    if (mouse) {
        schedule(afterFrames, Kind::MouseMove, 0, from);
    }
    schedule(afterFrames, begin, code, from);
    // With no moves the loop is skipped, so nothing divides by zero, and the release follows one
    // frame after the press.
    const int steps = std::max(moves, 0);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 p = Vector2::lerpUnclamped(from, to, static_cast<float>(i) / steps);
        // Touch moves need the finger id to find their touch; mouse moves carry no button, so
        // their code is 0.
        schedule(afterFrames + i, move, mouse ? 0 : code, p);
    }
    if (mouse) {
        schedule(afterFrames + steps + 1, Kind::MouseMove, 0, to);
    }
    schedule(afterFrames + steps + 1, end, code, to);
}

void ScriptedInput::pressButton(std::string_view name, int afterFrames) {
    // The name is defined at scheduling time, so its id exists before the event is delivered.
    schedule(afterFrames, Kind::ButtonDown, Input::defineButton(name), Vector2::zero());
}

void ScriptedInput::releaseButton(std::string_view name, int afterFrames) {
    schedule(afterFrames, Kind::ButtonUp, Input::defineButton(name), Vector2::zero());
}

void ScriptedInput::collectEvents(std::vector<InputEvent>& out) {
    // Counted before the comparison, so an event scheduled with afterFrames 0 is due in this very
    // call.
    ++framesCollected_;
    size_t kept = 0;
    for (const Scheduled& s : scheduled_) {
        if (s.frame <= framesCollected_) {
            out.push_back(s.event);
        } else {
            // Later events slide forward over delivered ones in their original order; kept never
            // overtakes the entry being read.
            scheduled_[kept++] = s;
        }
    }
    scheduled_.resize(kept);
}

}  // namespace engine
