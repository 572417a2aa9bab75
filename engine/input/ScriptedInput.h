#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/math/Vector2.h"

namespace engine {

// Input from a script, for tests and the autoplay. Every action is scheduled for a frame:
// `afterFrames` 0 means the next frame the engine runs, 1 the one after, and so on. The
// composite gestures spread themselves over frames so each phase is seen:
//   clickMouse / tap:  press in the next frame, release in the one after;
//   dragMouse / dragTouch(from, to, moves): press at `from`, then `moves` frames each moving
//   an equal step toward `to`, then the release at `to` in the frame after the last move.
// Positions in screen pixels, origin bottom-left.
class ScriptedInput : public InputBackend {
  public:
    ScriptedInput();

    void moveMouse(Vector2 position, int afterFrames = 0);
    void pressMouse(Vector2 position, int button = 0, int afterFrames = 0);
    void releaseMouse(Vector2 position, int button = 0, int afterFrames = 0);
    void clickMouse(Vector2 position, int button = 0, int afterFrames = 0);
    void dragMouse(Vector2 from, Vector2 to, int moves, int button = 0, int afterFrames = 0);
    void scroll(Vector2 notches, int afterFrames = 0);

    void beginTouch(int fingerId, Vector2 position, int afterFrames = 0);
    void moveTouch(int fingerId, Vector2 position, int afterFrames = 0);
    void endTouch(int fingerId, Vector2 position, int afterFrames = 0);
    void cancelTouch(int fingerId, Vector2 position, int afterFrames = 0);
    void tap(int fingerId, Vector2 position, int afterFrames = 0);
    void dragTouch(int fingerId, Vector2 from, Vector2 to, int moves, int afterFrames = 0);

    void pressButton(std::string_view name, int afterFrames = 0);
    void releaseButton(std::string_view name, int afterFrames = 0);

    // Nothing scheduled any more.
    bool idle() const { return scheduled_.empty(); }
    void clear() { scheduled_.clear(); }

    void setTouchSupported(bool supported) { touchSupported_ = supported; }
    void setMousePresent(bool present) { mousePresent_ = present; }

    void collectEvents(std::vector<InputEvent>& out) override;
    bool touchSupported() const override { return touchSupported_; }
    bool mousePresent() const override { return mousePresent_; }

  private:
    struct Scheduled {
        uint64_t frame;
        InputEvent event;
    };
    void schedule(int afterFrames, InputEvent::Kind kind, int code, Vector2 position);
    void drag(InputEvent::Kind begin, InputEvent::Kind move, InputEvent::Kind end, int code,
              Vector2 from, Vector2 to, int moves, int afterFrames);

    std::vector<Scheduled> scheduled_;  // in scheduling order; same-frame events keep it
    uint64_t framesCollected_ = 0;
    bool touchSupported_ = false;
    bool mousePresent_ = true;
};

}  // namespace engine
