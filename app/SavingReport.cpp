/*
 * Tallies, frame by frame, how long the store was not saving, then turns the tally and the store's
 * own state into one line of text.
 */
#include "app/SavingReport.h"

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"

namespace app {

void SavingReport::frame(const engine::PrefsStore& store, const engine::Scene& scene) {
    const bool saving = store.isSaving();
    if (!saving) {
        ++unsavedFrames_;
        // wasSaving_ still holds the previous frame's answer and starts true: saving, not, not,
        // saving, not makes 3 unsaved frames in 2 stretches.
        stretches_ += wasSaving_ ? 1 : 0;
        noticeFrames_ += scene.find("NotSaving") != nullptr ? 1 : 0;
    }
    wasSaving_ = saving;
}

std::string SavingReport::line(const engine::PrefsStore& store) const {
    if (unsavedFrames_ == 0) {
        return "saved throughout";
    }
    std::string out = "not saving on " + std::to_string(unsavedFrames_) + " frames in " +
                      std::to_string(stretches_) + " stretches, the notice up on " +
                      std::to_string(noticeFrames_) + " of them";
    const std::string_view elsewhere = store.heldElsewhereText();
    if (!elsewhere.empty()) {
        out += " (";
        out.append(elsewhere);
        out += ")";
    }
    out += store.isSaving() ? "; saving at the end" : "; not saving at the end";
    return out;
}

}  // namespace app
