/*
 * Checks how materials are shared, copied and overridden between renderers. The fixture gives two
 * mesh renderers the same red material, so a test can change one side and see whether the other
 * follows. Edits to the shared material reach both, material() gives a renderer its own copy, and
 * an override block changes one renderer without a copy. Further tests cover keywords, typed
 * properties, blend state, colour tweens and the list of live renderers.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MaterialOverrides.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shared->setColor(Color::red());
        runner.load([this](Scene& scene) {
            first = &scene.createObject("first").addComponent<MeshRenderer>();
            second = &scene.createObject("second").addComponent<MeshRenderer>();
            first->setSharedMaterial(shared);
            second->setSharedMaterial(shared);
        });
    }

    // Declared before the runner, so it is destroyed after it: members go in reverse order, and
    // the scene's renderers use this material.
    std::shared_ptr<Material> shared = Material::create("Standard");
    HeadlessRunner runner;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(MaterialTest, AnInstanceChangesOnlyItsOwnRenderer) {
    // The first material() call swaps the shared material for a private copy, so even a call meant
    // only for reading ends the sharing for this renderer.
    const std::shared_ptr<Material> instance = first->material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, shared);
    EXPECT_EQ(first->material(), instance) << "made once, then reused";
    EXPECT_TRUE(first->ownsMaterial(0));
    EXPECT_EQ(instance->color(), Color::red()) << "starts as a copy of the asset";

    instance->setColor(Color::blue());
    instance->enableKeyword("_EMISSION");
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_FALSE(shared->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(second->sharedMaterial(), shared);
    // From here sharedMaterial() returns the copy too, since it reports whatever the renderer
    // currently holds.
    EXPECT_EQ(first->sharedMaterial(), instance);

    // Changing the asset reaches every renderer still sharing it.
    shared->setColor(Color::green());
    EXPECT_EQ(second->sharedMaterial()->color(), Color::green());
    EXPECT_EQ(first->sharedMaterial()->color(), Color::blue());

    // A new shared material ends the ownership: the next material() copies again.
    first->setSharedMaterial(shared);
    EXPECT_FALSE(first->ownsMaterial(0));
    EXPECT_NE(first->material(), shared);
}

TEST_F(MaterialTest, KeywordsSwitchOnTheAssetForEveryUser) {
    EXPECT_FALSE(shared->isKeywordEnabled("_EMISSION"));
    const uint32_t before = shared->version();
    shared->enableKeyword("_EMISSION");
    shared->enableKeyword("_EMISSION");
    // Versions are compared for being different, not for a fixed step, so the test does not depend
    // on how many bumps two enables cause.
    EXPECT_NE(shared->version(), before);
    EXPECT_TRUE(second->sharedMaterial()->isKeywordEnabled("_EMISSION"));
    // Enabling twice stores the keyword once, which is why a single disable is enough to empty the
    // list below.
    EXPECT_EQ(shared->keywords().size(), 1u);
    shared->disableKeyword("_EMISSION");
    shared->disableKeyword("_NEVER_SET");
    EXPECT_FALSE(first->sharedMaterial()->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(shared->keywords().empty());
}

TEST_F(MaterialTest, PropertiesKeepOneValuePerNameAndStateFollowsBlendMode) {
    auto texture = std::make_shared<Texture>(2, 2);
    shared->setFloat("_Glow", 0.5f);
    shared->setVector("_Scroll", {0.1f, -0.2f, 0, 0});
    shared->setMainTexture(texture);
    EXPECT_FLOAT_EQ(shared->getFloat("_Glow"), 0.5f);
    EXPECT_FLOAT_EQ(shared->getVector("_Scroll").y, -0.2f);
    EXPECT_EQ(shared->getTexture("_MainTex"), texture);
    // The second argument is what a getter returns when the name is not stored.
    EXPECT_EQ(shared->getColor("_Missing", Color::yellow()), Color::yellow());

    shared->setColor("_Glow", Color::white());  // same name as another kind replaces it
    // The fallback -1 differs from the 0.5 stored earlier, so getting it back proves the number is
    // gone.
    EXPECT_FLOAT_EQ(shared->getFloat("_Glow", -1.0f), -1.0f);
    EXPECT_EQ(shared->getColor("_Glow"), Color::white());

    EXPECT_EQ(shared->renderQueue(), Material::kQueueOpaque);
    EXPECT_TRUE(shared->depthWrite());
    shared->setBlendMode(Material::BlendMode::Additive);
    EXPECT_EQ(shared->renderQueue(), Material::kQueueTransparent);
    EXPECT_FALSE(shared->depthWrite());
    // An explicit queue set after the blend mode wins over the queue the mode chose, and clone()
    // carries it along.
    shared->setRenderQueue(3100);
    EXPECT_EQ(shared->clone()->renderQueue(), 3100);
}

TEST_F(MaterialTest, OverridesLayerOverTheMaterialWithoutCopyingIt) {
    // The property is written by id and looked up by name further down, so both have to lead to
    // the same entry.
    static const int kColor = ShaderNames::id("_Color");
    MaterialOverrides block;
    first->getOverrides(block);
    EXPECT_TRUE(block.isEmpty());
    block.setColor(kColor, Color::cyan());
    block.setFloat("_FogOpacity", 0.3f);
    block.setColor(kColor, Color::magenta());  // same property: updated in place
    first->setOverrides(block);

    // Three set calls leave two entries, because the second colour overwrote the first.
    EXPECT_EQ(first->overrides().count(), 2);
    const MaterialProperty* color =
        first->overrides().find("_Color", MaterialProperty::Kind::Color);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->color, Color::magenta());
    EXPECT_TRUE(second->overrides().isEmpty());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_FALSE(first->ownsMaterial(0));

    // Read, clear, write back: only what is written again survives.
    first->getOverrides(block);
    // The block is a separate copy: clearing it leaves the renderer alone until setOverrides()
    // replaces the renderer's whole set, dropping _Color.
    block.clear();
    block.setFloat("_FogOpacity", 0.7f);
    first->setOverrides(block);
    EXPECT_FALSE(first->overrides().has("_Color"));
    EXPECT_FLOAT_EQ(first->overrides().find("_FogOpacity", MaterialProperty::Kind::Float)->number,
                    0.7f);
}

TEST_F(MaterialTest, ColourTweensDriveTheMainColourAndStopWithTheMaterial) {
    TweenSystem tweens(4);
    auto doomed = Material::create();
    doomed->setColor(Color::black());
    tweens.colorTo(*shared, Color::blue(), 1.0f);
    tweens.colorTo(*doomed, Color::white(), 1.0f);
    // Releases the only reference held here while its tween is still running. The updates below
    // must notice that the material is gone instead of writing to it.
    doomed.reset();
    // Ten steps of 0.1 s add up to the tween's full second, so the colour must have reached its
    // end value exactly.
    for (int i = 0; i < 10; ++i) {
        tweens.update(0.1f, 0.1f);
    }
    EXPECT_EQ(shared->color(), Color::blue());
}

TEST_F(MaterialTest, RenderersAreListedWhileActiveAndEnabled) {
    auto listed = [](Renderer* r) {
        for (Renderer* live : RenderRegistry::renderers()) {
            if (live == r) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(listed(first));
    first->setEnabled(false);
    EXPECT_FALSE(listed(first));
    first->setEnabled(true);
    // Deactivating the object unlists its renderer although the component itself stays enabled.
    second->sceneObject().setActive(false);
    EXPECT_TRUE(listed(first));
    EXPECT_FALSE(listed(second));
}

}  // namespace
}  // namespace engine
