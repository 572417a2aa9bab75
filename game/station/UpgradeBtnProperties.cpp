/*
 * Feeds one upgrade button's labels, image and particle effect; each operation checks its own
 * reference first and does nothing when it is empty, so a partly wired button still works.
 */
#include "game/station/UpgradeBtnProperties.h"

void UpgradeBtnProperties::SetLevelTxtValue(std::string_view value) {
    if (engine::Label* label = levelTxt.get()) {
        label->setText(value);
    }
}

void UpgradeBtnProperties::SetCoinTxtValue(std::string_view value) {
    if (engine::Label* label = coinTxt.get()) {
        label->setText(value);
    }
}

void UpgradeBtnProperties::PlayMyParticles() {
    if (engine::ParticleSystem* particles = myBtnParticle.get()) {
        particles->play();
    }
}

void UpgradeBtnProperties::SetStateCoinValue(int state) {
    engine::RawImage* image = imgBtn.get();
    // The sign test must precede the cast, as -1 would become a huge size_t; with three sprites,
    // states 0 to 2 pass.
    if (image == nullptr || state < 0 || static_cast<size_t>(state) >= stateSprites.size()) {
        return;
    }
    image->texture = stateSprites[static_cast<size_t>(state)];
}
