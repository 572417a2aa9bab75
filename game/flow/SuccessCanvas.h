#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class AnimationStatesHolder;

// The success screen. Becoming active advances the level keys (only when it has its award
// label), so that continuing is a plain reload into the next level.
class SuccessCanvas : public engine::Component {
  public:
    static constexpr float kReloadDelaySeconds = 0.02f;

    engine::Ref<engine::Canvas> thisCanvas;
    engine::Ref<engine::ParticleSystem> celebrationParticle;
    // Shows the award.
    engine::Ref<engine::Label> countAdding;
    // Continue.
    engine::Ref<engine::Button> originalBtn;
    // The level's coin award, written by the coin awards and claimed by SetValuesOriginal.
    int32_t finalCoins = 0;
    engine::Ref<engine::RectTransform> pivotForCoins;
    engine::Ref<AnimationStatesHolder> animPlayerWin;

    // Continue: takes no further clicks, then reloads the scene.
    void MoveToNextLevel();
    // Claims finalCoins: adds it to the coin total, flies a coin from `thisRectTransform` and
    // counts the coin bar up over the fly-in.
    void SetValuesOriginal(engine::RectTransform& thisRectTransform);

    void onEnable() override;
};
