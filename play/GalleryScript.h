#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "play/AutoPlayer.h"

namespace scene {

// The gallery: named pictures of the same moments of a fresh install, played from the home
// screen to its first win, on every build and on the desktop and the phone alike. The script
// drives the real scene only as a player does: taps through the scripted input, the clock
// running on, and from the first dusk the game's own scripted player on the joystick.
//
// Whoever runs the frames (the desktop's picture taker, the phone page's frame callback) asks
// next() before every frame and does what it says: run one frame of exactly 1/60 s (drawn or
// not: frames between pictures need not be drawn, which keeps the gallery to seconds), take
// the picture of the frame drawn last, or stop. The script never reads a clock of its own, so
// the same frames give the same pictures.
class GalleryScript {
  public:
    // The pictures' file names, in the order they are due.
    static constexpr std::string_view kPictures[] = {"home.png", "day.png",         "purchase.png",
                                                     "dusk.png", "night-cable.png", "night-lit.png",
                                                     "win.png"};
    static constexpr size_t kPictureCount = std::size(kPictures);
    // The length of every frame, in seconds.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // How long the home screen and Play may take to come, in frames (screenshots wait as long).
    static constexpr int kHomeLimit = 60 * 10;
    static constexpr int kPlayLimit = 60 * 2;
    static constexpr uint64_t kPlayerSeed = 1;

    enum class Action {
        Frame,    // run one frame; `draw` says whether it is drawn
        Picture,  // the frame drawn last is the picture `name`
        Done,     // every picture is taken
        Missed,   // the game did not reach the moment `name` in time
    };
    struct Step {
        Action action = Action::Frame;
        bool draw = false;
        std::string_view name;
    };

    explicit GalleryScript(engine::ScriptedInput& input, uint64_t playerSeed = kPlayerSeed);

    // The next thing to do; call it before every frame (it gives that frame's input) and after
    // every picture.
    Step next(engine::Scene& scene);

    // Frames asked for so far, and pictures handed out.
    uint64_t frames() const { return frames_; }
    size_t pictures() const { return pictures_; }

    // The home screen is up and takes taps (its cover lifts a second after it appears).
    static bool homeReady();
    // Schedules a tap on the centre of the named button if it is shown and can be pressed;
    // the press comes in the next frame and the release in the one after.
    static bool tap(engine::Scene& scene, engine::ScriptedInput& input, std::string_view button);

  private:
    // What a moment waits for.
    enum class Until { Now, Home, Playing, Noon, Dusk, CableCarried, Won, SuccessShown };
    // The input given while waiting: none, taps on the sky (which speed the clock) or the
    // game's scripted player.
    enum class Feed { None, SkyTaps, Player };
    struct Moment {
        std::string_view name;  // for the log when it is not reached
        std::string_view tap;   // a button tapped first ("" for none)
        Until until;
        int limit;  // frames it may take to come
        Feed feed;
        int settleFrames;  // frames it is left to show itself before its picture
        bool picture;      // the next picture of kPictures is taken of it
    };
    // A moment goes through these stages in turn.
    enum class Stage { Tap, Tapping, Wait, Settle, Draw, Picture };

    static const Moment kMoments[];

    bool reached(Until until, engine::Scene& scene);
    void feed(Feed feed, engine::Scene& scene);
    void enter(Stage stage, int frames);
    Step frame(bool draw);
    void nextMoment();

    engine::ScriptedInput& input_;
    AutoPlayer player_;
    size_t moment_ = 0;
    Stage stage_ = Stage::Tap;
    int left_ = 0;  // frames left in the stage (Wait: the moment's limit)
    uint64_t frames_ = 0;
    size_t pictures_ = 0;
    int carried_ = 0;  // frames in a row a battery's cable has been carried
};

}  // namespace scene
