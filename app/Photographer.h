#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/NativeGame.h"
#include "play/GalleryScript.h"

namespace app {

// Takes the desktop game's pictures: one screen (--screenshot) or the gallery, whose moments
// and input come from scene::GalleryScript (the phone build plays the same script), one exact
// 1/60 s frame at a time, so every build takes the same pictures.
class Photographer {
  public:
    explicit Photographer(NativeGame& game);

    // The run `game`'s options ask for: a screenshot, the gallery, or else the game itself.
    // Exit code.
    static int run(NativeGame& game);

    // Draws `screen`, lets it settle for `settleFrames` frames and writes the last as a PNG.
    // Exit code.
    int screenshot(const std::string& path, NativeGame::Screen screen, int settleFrames);
    // Writes every picture of scene::GalleryScript::kPictures into `dir` (made when missing),
    // then kTownsPicture. Exit code; a moment the game did not reach in time is named in the log.
    int gallery(const std::string& dir);

    // The gallery's last picture: the home screens of three towns of three forms, side by side
    // at half size, kTownsGap pixels apart.
    static constexpr std::string_view kTownsPicture = "towns.png";
    static constexpr int kTowns[] = {5, 20, 40};
    static constexpr int kTownsGap = 8;

  private:
    // Frames until `done` holds, at most `limit`. False when not reached.
    bool framesUntil(bool (*done)(), int limit);
    bool frames(int count);
    // From the home screen to the day, through a tap on Play.
    bool toPlay();
    // The frame drawn last, as a PNG.
    bool write(const std::string& path);
    // Each of kTowns loaded on a fresh scene and settled, its home screen halved into a strip.
    bool towns(const std::string& path);
    // Logs the moment the game did not reach in time; the exit code 1.
    int missed(std::string_view moment) const;

    NativeGame& game_;
    uint64_t frame_ = 0;
};

}  // namespace app
