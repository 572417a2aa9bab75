/*
 * Picks a texture for the outcome, puts it on the shared material, then starts the particles.
 */
#include "game/flow/EmojiSelector.h"

#include <cstdint>

#include "engine/core/Random.h"

void EmojiSelector::SelectEmoji(bool win) {
    const std::vector<std::shared_ptr<engine::Texture>>& sprites = win ? winEmoji : loseEmoji;
    if (sprites.empty()) {
        return;
    }
    // The upper bound must be exclusive: three sprites need an index from 0 to 2.
    const int32_t index = engine::Random::global().range(0, static_cast<int32_t>(sprites.size()));
    const std::shared_ptr<engine::Texture>& sprite = sprites[static_cast<size_t>(index)];
    if (!sprite) {
        return;
    }
    if (emojiMat) {
        emojiMat->setTexture(MainTex, sprite);
    }
    if (emojiParticle) {
        emojiParticle->play();
    }
}
