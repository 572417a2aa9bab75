/*
 * Plays the gallery script inside the browser's frame callback. install() swaps in the gallery's
 * own store, probe answer and input, then hands step() to the app; each call of step() runs script
 * steps until a picture is due, the script ends or misses a moment, or the time budget is spent.
 */
#include "app/WebGallery.h"

#include <emscripten/emscripten.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/web/WebApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"

namespace {
// The seed of the random sources, the desktop's scripted runs' own.
constexpr uint64_t kSeed = 1;
}  // namespace

WebGallery::WebGallery(engine::WebApp& app) : app_(app), script_(input_) {}

void WebGallery::install() {
    engine::Prefs::install(&store_);
    engine::Random::global().reseed(kSeed);
    engine::TweenSystem::main().random().reseed(kSeed);
    probe_.script(kLocalProbeUrl, engine::FakeNetBackend::Reply::ok(""));
    app_.systems().net.setBackend(probe_);
    engine::Network::setProbeUrl(kLocalProbeUrl);
    app_.systems().input.setBackend(input_);
    // The callback captures this, so the gallery must live as long as the app calls it.
    app_.setFrameStep([this](engine::Engine& engine) { step(engine); });
    engine::Log::info("gallery: playing the gallery's script; the page takes the pictures");
}

void WebGallery::step(engine::Engine& engine) {
    // The budget is checked only between steps, so a step once begun runs to its end: with steps
    // of 10 ms, those starting at 0, 10 and 20 ms run and the batch ends near 30 ms.
    const double until = emscripten_get_now() + kBatchMilliseconds;
    while (due_.empty() && !done_ && missed_.empty() && emscripten_get_now() < until) {
        const scene::GalleryScript::Step next = script_.next(engine.scene());
        switch (next.action) {
            case scene::GalleryScript::Action::Frame:
                engine.setDrawing(next.draw);
                engine.frame(scene::GalleryScript::kFrameSeconds);
                break;
            case scene::GalleryScript::Action::Picture:
                // A non-empty name stops the loop, on later calls too, until taken() clears it.
                // due_ is only a view, so the name's characters must outlive this step.
                due_ = next.name;
                break;
            case scene::GalleryScript::Action::Missed:
                missed_ = next.name;
                engine::Log::error("gallery: the game did not reach " + missed_ + " (frame " +
                                   std::to_string(script_.frames()) + ")");
                break;
            case scene::GalleryScript::Action::Done:
                done_ = true;
                engine::Log::info("gallery: " + std::to_string(script_.pictures()) +
                                  " pictures after " + std::to_string(script_.frames()) +
                                  " frames");
                break;
        }
    }
}
