#pragma once

#include <cstdint>
#include <string>

namespace engine {
class PrefsStore;
class Scene;
}  // namespace engine

namespace app {

// The autoplay's account of saving: the frames the progress was not being saved, in how many
// stretches, and on how many of them the player was told (the screen's "NotSaving" notice up).
class SavingReport {
  public:
    // After each frame.
    void frame(const engine::PrefsStore& store, const engine::Scene& scene);
    // "saved throughout", or the frames, stretches and notice frames, what another game owning
    // the save says, and whether the store saves at the end.
    std::string line(const engine::PrefsStore& store) const;

  private:
    uint64_t unsavedFrames_ = 0;
    uint64_t noticeFrames_ = 0;
    uint64_t stretches_ = 0;
    bool wasSaving_ = true;
};

}  // namespace app
