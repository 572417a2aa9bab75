#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/ScriptedInput.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "play/GalleryScript.h"

namespace engine {
class Engine;
class WebApp;
}  // namespace engine

// The gallery on the phone build, for the page opened with ?gallery=1: the desktop's gallery
// script (scene::GalleryScript) played in the page's canvas. Like the desktop's it plays a
// fresh install from memory, with the random sources seeded alike, the connectivity probe
// answered inside the page and the input from the script alone (the page's touches are not
// heard), so the same page gives the same pictures.
//
// The page takes the pictures: when one is due the game holds still, its frame drawn last on
// the canvas, until the page says it has the picture (taken()); due() names it.
class WebGallery {
  public:
    // The probe address the in-page backend answers; nothing is sent to it.
    static constexpr std::string_view kLocalProbeUrl = "http://127.0.0.1/generate_204";
    // Work per animation frame, in milliseconds: frames between pictures run in batches,
    // undrawn, while the page stays responsive to its tests.
    static constexpr double kBatchMilliseconds = 25.0;

    explicit WebGallery(engine::WebApp& app);

    // After the app's init and before the scene loads: store, seeds, probe, input, frame step.
    void install();

    // The picture due now ("" while none), the moment missed ("" unless the game did not
    // reach one in time), and whether every picture is taken.
    std::string_view due() const { return due_; }
    std::string_view missed() const { return missed_; }
    bool done() const { return done_; }
    size_t pictures() const { return script_.pictures(); }
    uint64_t frames() const { return script_.frames(); }
    // The page has the due picture: the game goes on.
    void taken() { due_ = {}; }

  private:
    void step(engine::Engine& engine);

    engine::WebApp& app_;
    engine::MemoryPrefsStore store_;
    engine::FakeNetBackend probe_;
    engine::ScriptedInput input_;
    scene::GalleryScript script_;
    std::string_view due_;
    std::string missed_;
    bool done_ = false;
};
