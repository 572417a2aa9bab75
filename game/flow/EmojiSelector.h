#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture.h"

// A burst of emoji for a won or lost level: one sprite of the outcome, picked at random from
// the game's shared random source, becomes the particles' texture.
class EmojiSelector : public engine::Component {
  public:
    // The shader property id of "_MainTex", interned once.
    static inline const int MainTex = engine::ShaderNames::id("_MainTex");

    engine::Ref<engine::ParticleSystem> emojiParticle;
    std::vector<std::shared_ptr<engine::Texture>> loseEmoji;
    std::vector<std::shared_ptr<engine::Texture>> winEmoji;
    // Shared with the particles' renderer, so setting its texture changes what they show.
    std::shared_ptr<engine::Material> emojiMat;

    // No burst when the outcome has no sprite (an empty list, or a missing entry drawn).
    void SelectEmoji(bool win);
};
