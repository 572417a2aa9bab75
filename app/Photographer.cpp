#include "app/Photographer.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/flow/UiManager.h"

namespace app {

Photographer::Photographer(NativeGame& game) : game_(game) {}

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

bool Photographer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!game_.frame()) {
            return false;
        }
        ++frame_;
    }
    return true;
}

bool Photographer::framesUntil(bool (*done)(), int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
        if (!frames(1)) {
            return false;
        }
    }
    return done();
}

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
        const scene::GalleryScript::Step step = script.next(engine.scene());
        switch (step.action) {
            case scene::GalleryScript::Action::Frame:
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
                engine.setDrawing(true);
                engine::Log::info("gallery: " + std::to_string(script.pictures()) +
                                  " pictures in " + dir + " after " + std::to_string(frame_) +
                                  " frames");
                return 0;
        }
    }
}

}  // namespace app
