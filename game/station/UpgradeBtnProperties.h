#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"

// The look of one upgrade button; its operations are bound in the scene.
class UpgradeBtnProperties : public engine::Component {
  public:
    engine::Ref<engine::RawImage> imgBtn;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Label> levelTxt;
    engine::Ref<engine::Label> coinTxt;
    // The button's looks by state; SetStateCoinValue picks one.
    std::vector<std::shared_ptr<engine::Texture>> stateSprites;
    // Not used by any operation.
    engine::Ref<engine::SceneObject> coinParentObject;
    engine::Ref<engine::ParticleSystem> myBtnParticle;

    void SetLevelTxtValue(std::string_view value);
    void SetCoinTxtValue(std::string_view value);
    void PlayMyParticles();
    // Shows stateSprites[state] in imgBtn; a state without an entry leaves the image as it is.
    void SetStateCoinValue(int state);
};
