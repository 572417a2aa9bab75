/*
 * Checks that SelectEmoji puts a sprite from the list of the given outcome into the material's
 * "_MainTex" and starts the particles, and that an empty list leaves both alone. The tests call
 * load() first, because it creates the components and ties them to the fixture's material. The
 * sprite lists are filled after that, just before the call under test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameRig.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/flow/EmojiSelector.h"

namespace {

class EmojiSelectorTest : public ::testing::Test {
  protected:
    void load() {
        rig.load([this](engine::Scene& s) {
            engine::SceneObject& object = s.createObject("Emoji");
            particles = &object.addComponent<engine::ParticleSystem>();
            // Keeps the system silent at load, so that isPlaying() can only turn true through
            // SelectEmoji.
            particles->playOnAwake = false;
            emoji = &object.addComponent<EmojiSelector>();
            emoji->emojiParticle = particles;
            emoji->emojiMat = material;
        });
        rig.step();
    }

    std::shared_ptr<engine::Texture> texture(const char* name) {
        auto t = std::make_shared<engine::Texture>(4, 4);
        t->name = name;
        return t;
    }

    testsupport::GameRig rig;
    std::shared_ptr<engine::Material> material = engine::Material::create("Particles");
    engine::ParticleSystem* particles = nullptr;
    EmojiSelector* emoji = nullptr;
};

TEST_F(EmojiSelectorTest, BurstShowsASpriteOfTheOutcome) {
    load();
    emoji->winEmoji = {texture("smile"), texture("star")};
    emoji->loseEmoji = {texture("cry")};
    emoji->SelectEmoji(false);
    EXPECT_EQ(material->getTexture("_MainTex"), emoji->loseEmoji[0]);
    EXPECT_TRUE(particles->isPlaying());
    // Either win sprite is a valid pick, so ten rounds accept both; the lose sprite left in the
    // material by the call above would fail.
    for (int i = 0; i < 10; ++i) {
        emoji->SelectEmoji(true);
        const auto& shown = material->getTexture("_MainTex");
        EXPECT_TRUE(shown == emoji->winEmoji[0] || shown == emoji->winEmoji[1]);
    }
}

// Content that left an outcome without sprites gets no burst rather than a crash.
TEST_F(EmojiSelectorTest, BurstWithoutASpriteForTheOutcomeDoesNothing) {
    load();
    emoji->winEmoji = {texture("smile")};
    emoji->SelectEmoji(false);
    EXPECT_EQ(material->getTexture("_MainTex"), nullptr);
    EXPECT_FALSE(particles->isPlaying());
}

}  // namespace
