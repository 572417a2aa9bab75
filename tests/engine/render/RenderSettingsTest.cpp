/*
 * Checks the defaults of the global render settings and the collecting of debug shapes. Both are
 * static state that outlives a test, so the first test starts and ends with reset() and the second
 * switches the overlay off again. Between those points they change values and read them back
 * through the same static interface.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/render/DebugOverlay.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(RenderSettingsTest, DefaultsAreAGradientSkyWithoutFogAndResetRestoresThem) {
    RenderSettings::reset();
    const std::shared_ptr<Material>& sky = RenderSettings::skybox();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->hasProperty("_Top"));
    EXPECT_TRUE(sky->hasProperty("_Bottom"));
    EXPECT_EQ(RenderSettings::ambientMode, RenderSettings::AmbientMode::Skybox);
    EXPECT_FALSE(RenderSettings::fog);

    auto custom = Material::create("Skybox/Gradient");
    RenderSettings::setSkybox(custom);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::red();
    RenderSettings::ambientMode = RenderSettings::AmbientMode::Flat;
    EXPECT_EQ(RenderSettings::skybox(), custom);

    // Null does not remove the sky: a usable material must still be returned afterwards.
    RenderSettings::setSkybox(nullptr);
    EXPECT_NE(RenderSettings::skybox(), nullptr) << "never without a sky";
    RenderSettings::reset();
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, RenderSettings::kDefaultFogColor);
    EXPECT_EQ(RenderSettings::ambientMode, RenderSettings::AmbientMode::Skybox);
    EXPECT_EQ(RenderSettings::skybox()->getColor("_Top"), RenderSettings::kDefaultSkyTop);
}

TEST(DebugOverlayTest, CollectsOnlyWhileEnabledAndClearsPerFrame) {
    // Sent while the overlay is off, so it is dropped and not kept for later; the count of one
    // line below relies on that.
    DebugOverlay::line({0, 0, 0}, {1, 0, 0}, Color::red());
    EXPECT_TRUE(DebugOverlay::isEmpty());
    DebugOverlay::setEnabled(true);
    DebugOverlay::line({0, 0, 0}, {1, 0, 0}, Color::red());
    DebugOverlay::solidBox({0, 1, 0}, {2, 2, 2}, Color::green());
    DebugOverlay::wireBox({0, 1, 0}, {2, 2, 2}, Color::green());
    EXPECT_EQ(DebugOverlay::lines().size(), 1u);
    ASSERT_EQ(DebugOverlay::boxes().size(), 2u);
    // Solid and wire boxes share one list in the order they were added, told apart by the filled
    // flag.
    EXPECT_TRUE(DebugOverlay::boxes()[0].filled);
    EXPECT_FALSE(DebugOverlay::boxes()[1].filled);
    DebugOverlay::clear();
    EXPECT_TRUE(DebugOverlay::isEmpty());
    DebugOverlay::setEnabled(false);
}

}  // namespace
}  // namespace engine
