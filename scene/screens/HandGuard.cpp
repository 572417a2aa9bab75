/*
 * Hides the pointing hand whenever its screen rectangle overlaps an active label whose current
 * text holds a digit. Labels are gathered once in onStart, then tested in onFrame; nothing here
 * shows the hand again.
 */
#include "scene/screens/HandGuard.h"

#include "engine/core/Scene.h"
#include "game/station/UnlockButton.h"

namespace scene {

namespace {

// Looks for ASCII digits only: "lit 0 / 0" counts, while "Night left" and an empty text do not.
bool hasDigit(const std::string& text) {
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            return true;
        }
    }
    return false;
}

}  // namespace

void HandGuard::onStart() {
    std::vector<engine::Label*> found;
    for (const engine::Ref<engine::Transform>& screen : screens) {
        if (screen) {
            screen->sceneObject().componentsInChildren(found, true);
        }
    }
    // The pay zones' prices float over the town on canvases of their own; by night the hand
    // follows the thumb over them.
    std::vector<UnlockButton*> zones;
    scene().allComponents(zones, true);
    labels_.reserve(found.size() + zones.size());
    for (engine::Label* label : found) {
        labels_.emplace_back(label);
    }
    for (const UnlockButton* zone : zones) {
        // LevelGuideBuilder sets this label, so a level has to be dressed before this runs; a zone
        // without one is skipped.
        if (zone->unlockText) {
            labels_.push_back(zone->unlockText);
        }
    }
}

bool HandGuard::coversDigits() const {
    const engine::RectTransform* art = hand.get();
    if (art == nullptr) {
        return false;
    }
    const engine::Rect covered = art->screenRect();
    for (const engine::Ref<engine::Label>& ref : labels_) {
        const engine::Label* label = ref.get();
        // The text is read afresh on each call, because a label can gain or lose its digits during
        // play.
        if (label == nullptr || !label->isActiveAndEnabled() || !hasDigit(label->text())) {
            continue;
        }
        const engine::RectTransform* rect = label->rectTransform();
        if (rect != nullptr && rect->screenRect().overlaps(covered)) {
            return true;
        }
    }
    return false;
}

void HandGuard::onFrame() {
    engine::RectTransform* art = hand.get();
    if (art == nullptr || !art->sceneObject().activeSelf()) {
        return;
    }
    if (coversDigits()) {
        art->sceneObject().setActive(false);
    }
}

}  // namespace scene
