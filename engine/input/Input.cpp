/*
 * Keeps one shared input state and advances it frame by frame. InputSystem calls beginFrame, then
 * apply for each event until one returns false, then endEvents; the getters read what that leaves
 * behind. A false from apply means the event changed nothing and must be offered again next frame,
 * with the events behind it waiting too so that order holds. Touch events work on private slots,
 * and endEvents copies these into the array that game code sees.
 */
#include "engine/input/Input.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Screen.h"

namespace engine {

namespace {

// held lasts across frames, while down and up last until the next beginFrame. press and release
// never let down and up be true together.
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct NamedButton {
    std::string name;
    KeyState state;
};

struct TouchSlot {
    Touch touch;
    double lastReport = 0.0;  // real time of the last position report
};

// The starting time lies so far in the past that the first touch cannot join a tap series.
struct LastTap {
    Vector2 position;
    double time = -1.0e9;
    int count = 0;
};

struct State {
    Vector2 mouse;
    Vector2 mouseAtFrameStart;
    Vector2 scroll;
    std::array<KeyState, Input::kMouseButtons> mouseButtons{};
    std::vector<NamedButton> buttons;
    // The first touchCount entries are in use, in the order the touches began; touches uses the
    // same indices.
    std::array<TouchSlot, Input::kMaxTouches> slots{};
    std::array<Touch, Input::kMaxTouches> touches{};  // the public view, rebuilt after events
    int touchCount = 0;
    LastTap lastTap;
    bool touchSupported = false;
    bool mousePresent = true;
};

State& state() {
    static State s;
    return s;
}

// Input::touch returns a reference, so the blank record has to outlive the call.
const Touch kNoTouch{};

// Also finds touches that ended this frame, since they keep their slot until beginFrame; callers
// check isOver before changing one.
TouchSlot* findTouch(int fingerId) {
    State& s = state();
    for (int i = 0; i < s.touchCount; ++i) {
        if (s.slots[i].touch.fingerId == fingerId) {
            return &s.slots[i];
        }
    }
    return nullptr;
}

bool isOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

KeyState* namedButton(std::string_view name) {
    for (NamedButton& b : state().buttons) {
        if (b.name == name) {
            return &b.state;
        }
    }
    return nullptr;
}

// Null means the code names no known button. press and release treat that as done, because a false
// would hold up the queue forever.
KeyState* keyFor(const InputEvent& e) {
    State& s = state();
    if (e.kind == InputEvent::Kind::MouseDown || e.kind == InputEvent::Kind::MouseUp) {
        if (e.code < 0 || e.code >= Input::kMouseButtons) {
            return nullptr;
        }
        return &s.mouseButtons[static_cast<size_t>(e.code)];
    }
    if (e.code < 0 || static_cast<size_t>(e.code) >= s.buttons.size()) {
        return nullptr;
    }
    return &s.buttons[static_cast<size_t>(e.code)].state;
}

// Consumes a repeated press without effect, but defers one that follows a release in the same
// frame. For press, release, press arriving together, the first frame takes the press, the second
// the release and the third the last press.
bool press(KeyState* key) {
    if (key == nullptr || key->held) {
        return true;
    }
    if (key->up) {
        return false;
    }
    key->held = true;
    key->down = true;
    return true;
}

bool release(KeyState* key) {
    if (key == nullptr || !key->held) {
        return true;
    }
    if (key->down) {
        return false;
    }
    key->held = false;
    key->up = true;
    return true;
}

// The delta adds up over all moves of a frame: from x 10 to 14 and then 20 gives 4 + 6 = 10. An
// unchanged position leaves the touch as it is, so a resting finger stays Stationary.
void moveTouch(TouchSlot& slot, Vector2 position, double now) {
    Touch& t = slot.touch;
    if (position == t.position) {
        return;
    }
    t.deltaPosition += position - t.position;
    t.position = position;
    t.deltaTime = static_cast<float>(now - slot.lastReport);
    slot.lastReport = now;
    // A touch that begins and moves in one frame still has to be seen as Began.
    if (t.phase != TouchPhase::Began) {
        t.phase = TouchPhase::Moved;
    }
}

bool beginTouch(const InputEvent& e, double now) {
    State& s = state();
    if (TouchSlot* existing = findTouch(e.code)) {
        if (isOver(existing->touch.phase)) {
            return false;  // the same finger again: its end must be seen first
        }
        // A second begin for a finger that is still down counts as a move, so one finger never
        // takes two slots.
        moveTouch(*existing, e.position, now);
        return true;
    }
    // With all slots taken the touch is dropped, and its later moves and end find no slot and are
    // consumed.
    if (s.touchCount == Input::kMaxTouches) {
        return true;
    }
    LastTap& last = s.lastTap;
    // Both limits are inclusive. If a single tap ended at time 1.0 at (100, 100), a touch at 1.2
    // at (110, 100) is 0.2 s and 10 pixels away and gets tapCount 2.
    const bool series = now - last.time <= Input::kMultiTapSeconds &&
                        Vector2::distance(last.position, e.position) <= Input::kMultiTapPixels;
    TouchSlot& slot = s.slots[static_cast<size_t>(s.touchCount++)];
    // The slot may still hold a retired touch, so it is cleared before being filled.
    slot = TouchSlot{};
    slot.lastReport = now;
    Touch& t = slot.touch;
    t.fingerId = e.code;
    t.position = e.position;
    t.rawPosition = e.position;
    t.tapCount = series ? last.count + 1 : 1;
    t.phase = TouchPhase::Began;
    t.type = TouchType::Direct;
    t.pressure = 1.0f;
    t.maximumPossiblePressure = 1.0f;
    return true;
}

bool endTouch(const InputEvent& e, double now, TouchPhase phase) {
    TouchSlot* slot = findTouch(e.code);
    if (slot == nullptr || isOver(slot->touch.phase)) {
        return true;
    }
    if (slot->touch.phase == TouchPhase::Began) {
        return false;  // a tap inside one frame: show the begin now, the end next frame
    }
    // The move comes first because it may set the phase to Moved, which would overwrite the final
    // phase.
    moveTouch(*slot, e.position, now);
    slot->touch.phase = phase;
    // A canceled touch leaves the last tap as it was, so it neither starts nor extends a series.
    if (phase == TouchPhase::Ended) {
        state().lastTap = LastTap{e.position, now, slot->touch.tapCount};
    }
    return true;
}

}  // namespace

Vector3 Input::mousePosition() {
    const Vector2 p = state().mouse;
    return {p.x, p.y, 0.0f};
}

Vector2 Input::pointerPosition() {
    return state().mouse;
}

// Measured from the position beginFrame saved, so the positions carried by button events count as
// well as plain moves.
Vector2 Input::mouseDelta() {
    return state().mouse - state().mouseAtFrameStart;
}

Vector2 Input::mouseScrollDelta() {
    return state().scroll;
}

bool Input::mouseButton(int button) {
    return button >= 0 && button < kMouseButtons &&
           state().mouseButtons[static_cast<size_t>(button)].held;
}

bool Input::mouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons &&
           state().mouseButtons[static_cast<size_t>(button)].down;
}

bool Input::mouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons &&
           state().mouseButtons[static_cast<size_t>(button)].up;
}

bool Input::button(std::string_view name) {
    const KeyState* key = namedButton(name);
    return key != nullptr && key->held;
}

bool Input::buttonDown(std::string_view name) {
    const KeyState* key = namedButton(name);
    return key != nullptr && key->down;
}

bool Input::buttonUp(std::string_view name) {
    const KeyState* key = namedButton(name);
    return key != nullptr && key->up;
}

// The id is the index in the list. Entries are never removed, not even by reset, so an id stays
// valid once handed out.
int Input::defineButton(std::string_view name) {
    std::vector<NamedButton>& buttons = state().buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].name == name) {
            return static_cast<int>(i);
        }
    }
    buttons.push_back(NamedButton{std::string(name), KeyState{}});
    return static_cast<int>(buttons.size() - 1);
}

int Input::touchCount() {
    return state().touchCount;
}

const Touch& Input::touch(int index) {
    if (index < 0 || index >= state().touchCount) {
        return kNoTouch;
    }
    return state().touches[static_cast<size_t>(index)];
}

// The span views the shared array, whose contents change with the next frame; copy a touch to keep
// it longer.
std::span<const Touch> Input::touches() {
    return {state().touches.data(), static_cast<size_t>(state().touchCount)};
}

bool Input::touchSupported() {
    return state().touchSupported;
}

bool Input::mousePresent() {
    return state().mousePresent;
}

int Input::screenWidth() {
    return Screen::width();
}

int Input::screenHeight() {
    return Screen::height();
}

// Leaves the capabilities alone; they are set separately through setCapabilities.
void Input::reset() {
    State& s = state();
    s.mouse = Vector2::zero();
    s.mouseAtFrameStart = Vector2::zero();
    s.scroll = Vector2::zero();
    s.mouseButtons = {};
    for (NamedButton& b : s.buttons) {
        b.state = KeyState{};
    }
    s.touchCount = 0;
    s.lastTap = LastTap{};
}

// Must run before the frame's events, because the flags, deltas and phases cleared here are what
// apply builds on.
void Input::beginFrame() {
    State& s = state();
    s.mouseAtFrameStart = s.mouse;
    s.scroll = Vector2::zero();
    for (KeyState& k : s.mouseButtons) {
        k.down = false;
        k.up = false;
    }
    for (NamedButton& b : s.buttons) {
        b.state.down = false;
        b.state.up = false;
    }
    // Closes gaps in place. kept never passes i, so no unread slot is overwritten and the
    // remaining touches keep their order.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        TouchSlot& slot = s.slots[static_cast<size_t>(i)];
        if (isOver(slot.touch.phase)) {
            continue;
        }
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = Vector2::zero();
        s.slots[static_cast<size_t>(kept++)] = slot;
    }
    s.touchCount = kept;
}

bool Input::apply(const InputEvent& e, double now) {
    State& s = state();
    switch (e.kind) {
        case InputEvent::Kind::MouseMove:
            s.mouse = e.position;
            return true;
        case InputEvent::Kind::MouseDown:
            // The button is tried first: a deferred press must not move the pointer a frame early.
            if (!press(keyFor(e))) {
                return false;
            }
            s.mouse = e.position;
            return true;
        case InputEvent::Kind::MouseUp:
            if (!release(keyFor(e))) {
                return false;
            }
            s.mouse = e.position;
            return true;
        case InputEvent::Kind::Scroll:
            // Several wheel events in one frame add up: two of 1 notch read as 2.
            s.scroll += e.position;
            return true;
        case InputEvent::Kind::TouchBegin:
            return beginTouch(e, now);
        case InputEvent::Kind::TouchMove:
            // A move for an unknown or finished finger is consumed without effect.
            if (TouchSlot* slot = findTouch(e.code);
                slot != nullptr && !isOver(slot->touch.phase)) {
                moveTouch(*slot, e.position, now);
            }
            return true;
        case InputEvent::Kind::TouchEnd:
            return endTouch(e, now, TouchPhase::Ended);
        case InputEvent::Kind::TouchCancel:
            return endTouch(e, now, TouchPhase::Canceled);
        case InputEvent::Kind::ButtonDown:
            return press(keyFor(e));
        case InputEvent::Kind::ButtonUp:
            return release(keyFor(e));
    }
    return true;
}

// Until this runs, touches still holds the previous frame's records while touchCount is already
// new.
void Input::endEvents() {
    State& s = state();
    for (int i = 0; i < s.touchCount; ++i) {
        s.touches[static_cast<size_t>(i)] = s.slots[static_cast<size_t>(i)].touch;
    }
}

void Input::setCapabilities(bool touchSupported, bool mousePresent) {
    state().touchSupported = touchSupported;
    state().mousePresent = mousePresent;
}

}  // namespace engine
