#include "scene/screens/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace scene {

void SaveNotice::onStart() {
    shownSaving_ = engine::Prefs::store().isSaving();
    if (notice) {
        notice->setActive(!shownSaving_);
    }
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
        shownSaving_ = saving;
        if (notice) {
            notice->setActive(!saving);
        }
    }
    if (messageLeft_ <= 0.0f) {
        return;
    }
    messageLeft_ -= engine::Time::unscaledDelta();
    if (messageLeft_ <= 0.0f && setAsideMessage) {
        setAsideMessage->setActive(false);
    }
}

}  // namespace scene
