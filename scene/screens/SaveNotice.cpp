#include "scene/screens/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace scene {

void SaveNotice::onStart() {
    showNotice(engine::Prefs::store().isSaving());
    // Whichever screen is up first takes the one-time message.
    const bool setAside = engine::Prefs::store().takeSetAsideNotice();
    messageLeft_ = setAside ? kSetAsideSeconds : 0.0f;
    if (setAsideMessage) {
        setAsideMessage->setActive(setAside);
    }
}

void SaveNotice::onFrame() {
    const bool saving = engine::Prefs::store().isSaving();
    if (saving != shownSaving_) {
        showNotice(saving);
    }
    if (messageLeft_ <= 0.0f) {
        return;
    }
    messageLeft_ -= engine::Time::unscaledDelta();
    if (messageLeft_ <= 0.0f && setAsideMessage) {
        setAsideMessage->setActive(false);
    }
}

void SaveNotice::showNotice(bool saving) {
    shownSaving_ = saving;
    if (notice) {
        notice->setActive(!saving);
    }
    // Picked when the notice comes up, not each frame: a text change rebuilds the label.
    const std::string_view elsewhere = engine::Prefs::store().heldElsewhereText();
    if (!saving && noticeText) {
        noticeText->setText(elsewhere.empty() ? kNotSavingText : elsewhere);
    }
}

}  // namespace scene
