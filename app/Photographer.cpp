/*
 * Drives the game frame by frame and saves what it draws, as a single screenshot or as the whole
 * gallery. The static run picks the job from the options. Both jobs go through frames(), which
 * turns the game's loop and counts the turns in frame_, the number later shown in the log. Pixels
 * are read back from the app after a frame, so drawing has to be on for the frame before a
 * picture. A false result from a helper travels up and becomes exit code 1.
 */
#include "app/Photographer.h"

#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/flow/UiManager.h"
#include "scene/GameScene.h"
#include "scene/levels/TownCode.h"
#include "scene/world/TownInPlay.h"

namespace app {

// Only a reference is kept, so the game must outlive this object.
Photographer::Photographer(NativeGame& game) : game_(game) {}

// A screenshot path wins when a gallery directory is set too. Each job gets a temporary
// Photographer, so its frame count starts at 0.
int Photographer::run(NativeGame& game) {
    const NativeGame::Options& options = game.options();
    if (!options.screenshotPath.empty()) {
        return Photographer(game).screenshot(options.screenshotPath, options.screen,
                                             options.screenshotFrames);
    }
    if (!options.galleryDir.empty()) {
        return Photographer(game).gallery(options.galleryDir);
    }
    return game.run();
}

// Stops at the first turn the loop refuses, and that turn is not counted. A count of 0 draws
// nothing and succeeds.
bool Photographer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!game_.frame()) {
            return false;
        }
        ++frame_;
    }
    return true;
}

// The condition is asked before each frame, so one that already holds costs no frame. It is asked
// once more after the loop, so reaching it on the very last allowed frame still counts.
bool Photographer::framesUntil(bool (*done)(), int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
        if (!frames(1)) {
            return false;
        }
    }
    return done();
}

// The order matters: the home screen must be ready before the button is tapped, and the tap needs
// frames to run before the wait for play begins. The first step that fails skips the rest.
bool Photographer::toPlay() {
    using Script = scene::GalleryScript;
    engine::Scene& scene = game_.app().engine().scene();
    return framesUntil(&Script::homeReady, Script::kHomeLimit) &&
           Script::tap(scene, game_.scriptedInput(), "PlayButton") && frames(2) &&
           framesUntil(&UiManager::IsPlaying, Script::kPlayLimit);
}

bool Photographer::write(const std::string& path) {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    game_.app().readPixels(pixels, width, height);
    if (!engine::GlfwApp::writePng(path, pixels, width, height)) {
        return false;
    }
    engine::Log::info("picture written to " + path);
    return true;
}

// Builds one wide picture from a half-size copy of each town's frame. For frames of 720 x 1280
// each half is 360 wide, so the strip is 3 * 360 + 2 * 8 = 1096 by 640.
bool Photographer::towns(const std::string& path) {
    constexpr int kCount = static_cast<int>(std::size(kTowns));
    std::vector<uint8_t> strip;
    int stripWidth = 0;
    int stripHeight = 0;
    for (int t = 0; t < kCount; ++t) {
        // The town is chosen before the load, so that the scene made next is the one for this
        // code.
        scene::TownInPlay::choose(scene::TownCode::of(kTowns[t]));
        engine::Engine& engine = game_.app().engine();
        engine.loadSceneNow(scene::GameScene::kNumber);
        if (!frames(NativeGame::kSettleFrames)) {
            return false;
        }
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        game_.app().readPixels(pixels, width, height);
        const int half = width / 2;
        // The first picture fixes the strip's size, and the later ones must match it. Filling with
        // 255 leaves the gaps between towns opaque white.
        if (strip.empty()) {
            stripWidth = half * kCount + kTownsGap * (kCount - 1);
            stripHeight = height / 2;
            strip.assign(static_cast<size_t>(stripWidth) * static_cast<size_t>(stripHeight) * 4,
                         255);
        }
        // Each pixel of the half-size picture is the mean of the four it stands for.
        for (int y = 0; y < stripHeight; ++y) {
            for (int x = 0; x < half; ++x) {
                for (int c = 0; c < 4; ++c) {
                    // The sum of four bytes can reach 1020, so it is kept in an int and narrowed
                    // only after the division, which rounds down: 10, 11, 11 and 11 give 43 / 4 =
                    // 10.
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            sum += pixels[(static_cast<size_t>(2 * y + dy) *
                                               static_cast<size_t>(width) +
                                           static_cast<size_t>(2 * x + dx)) *
                                              4 +
                                          static_cast<size_t>(c)];
                        }
                    }
                    // Town t starts t * (half + kTownsGap) pixels in: with a half of 360 the towns
                    // start at columns 0, 368 and 736.
                    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(stripWidth) +
                                       static_cast<size_t>(t * (half + kTownsGap) + x)) *
                                      4;
                    strip[at + static_cast<size_t>(c)] = static_cast<uint8_t>(sum / 4);
                }
            }
        }
    }
    if (!engine::GlfwApp::writePng(path, strip, stripWidth, stripHeight)) {
        return false;
    }
    engine::Log::info("picture written to " + path);
    return true;
}

// Returns 1 so that callers can log and leave in one statement.
int Photographer::missed(std::string_view moment) const {
    engine::Log::error("the game did not reach " + std::string(moment) + " (frame " +
                       std::to_string(frame_) + ")");
    return 1;
}

int Photographer::screenshot(const std::string& path, NativeGame::Screen screen, int settleFrames) {
    if (screen == NativeGame::Screen::Play && !toPlay()) {
        return missed("play");
    }
    // Every frame is drawn, as a player's would be; the last one is the picture.
    return frames(settleFrames) && write(path) ? 0 : 1;
}

// The script decides each step and this loop carries it out, until a step or a failure returns.
int Photographer::gallery(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        engine::Log::error("gallery: cannot make " + dir + ": " + error.message());
        return 1;
    }
    engine::Engine& engine = game_.app().engine();
    scene::GalleryScript script(game_.scriptedInput());
    for (;;) {
        // The scene is asked for again at every step, so the script sees the one loaded at that
        // time.
        const scene::GalleryScript::Step step = script.next(engine.scene());
        switch (step.action) {
            case scene::GalleryScript::Action::Frame:
                // A frame with drawing off still advances the game and is counted. The setting
                // stays until the next Frame step changes it.
                engine.setDrawing(step.draw);
                if (!frames(1)) {
                    return 1;
                }
                break;
            case scene::GalleryScript::Action::Picture:
                if (!write(dir + "/" + std::string(step.name))) {
                    return 1;
                }
                break;
            case scene::GalleryScript::Action::Missed:
                return missed(step.name);
            case scene::GalleryScript::Action::Done:
                // The script's last frame may have left drawing off, and the towns' pictures are
                // read from drawn frames.
                engine.setDrawing(true);
                if (!towns(dir + "/" + std::string(kTownsPicture))) {
                    return missed("the towns' picture");
                }
                // The 1 added is the towns' strip, which the script does not know about. The frame
                // count includes the strip's 3 * 60 = 180 settling frames.
                engine::Log::info("gallery: " + std::to_string(script.pictures() + 1) +
                                  " pictures in " + dir + " after " + std::to_string(frame_) +
                                  " frames");
                return 0;
        }
    }
}

}  // namespace app
