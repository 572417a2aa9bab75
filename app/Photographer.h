#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/NativeGame.h"

namespace engine {
class Button;
}

namespace app {

// Takes the desktop game's pictures: one screen (--screenshot) or the gallery, a fixed set of
// named moments of a fresh install played from the home screen to the first win. It drives
// the real scene only as a player does, through the scripted input (taps, and by night the
// game's scripted player on the joystick) and the clock running on, one exact 1/60 s frame at
// a time, so every build takes the same pictures. Between pictures the frames run without
// being drawn, which keeps the whole gallery to a few seconds.
class Photographer {
  public:
    // The gallery's files, in the order they are taken.
    static constexpr std::string_view kGalleryFiles[] = {
        "home.png",        "day.png",       "purchase.png", "dusk.png",
        "night-cable.png", "night-lit.png", "win.png"};

    explicit Photographer(NativeGame& game);

    // Draws `screen`, lets it settle for `settleFrames` frames and writes the last as a PNG.
    // Exit code.
    int screenshot(const std::string& path, NativeGame::Screen screen, int settleFrames);
    // Writes every picture of kGalleryFiles into `dir` (made when missing). Exit code; a moment
    // the game did not reach in time is named in the log.
    int gallery(const std::string& dir);

  private:
    using Condition = std::function<bool()>;

    // Frames (drawn or not, see draw()) until `done` holds, at most `limit`; `beforeFrame`
    // runs before each, where a script gives its input. False when not reached.
    bool framesUntil(const Condition& done, int limit, const std::function<void()>& beforeFrame);
    bool frames(int count);
    bool toHome();
    bool toPlay();
    // A tap on the centre of the named button, if it is shown and can be pressed.
    bool tap(std::string_view button);
    // Draws a few frames, so the picture is of a frame drawn in full, and writes it.
    bool take(const std::string& path);
    // The frame drawn last, as a PNG.
    bool write(const std::string& path);
    // Logs the moment the game did not reach in time; the exit code 1.
    int missed(std::string_view moment) const;

    NativeGame& game_;
    uint64_t frame_ = 0;
};

}  // namespace app
