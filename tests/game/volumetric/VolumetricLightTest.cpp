/*
 * Runs a volumetric light and its volume in a headless scene and checks the mesh, material and
 * property block that end up on the volume's renderer. In the first fixture the light component
 * makes its volume child during a frame, so the tests change the light or profile, step the runner
 * and then read the child. The second fixture places a volume in the scene by hand, with its
 * parent light, renderer and profile optional. The profile is shared between the test and the
 * components, so an edit made between two steps shows up in the next refresh.
 */
#include "game/volumetric/VolumetricLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialOverrides.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/Texture.h"
#include "game/volumetric/LightVolume.h"
#include "game/volumetric/MeshBuilder.h"
#include "game/volumetric/VolumetricLightProfile.h"

namespace {

using engine::Color;
using engine::Light;
using engine::MaterialOverrides;
using engine::MaterialProperty;
using engine::MeshRenderer;
using engine::SceneObject;
using Pellux::VolumetricLight::LightVolume;
using Pellux::VolumetricLight::VolumetricLight;
using Pellux::VolumetricLight::VolumetricLightProfile;
using Mode = VolumetricLight::BlendingMode;

// Leaves room for float rounding in products such as 0.6 x 2 = 1.2, while still catching a wrong
// factor.
constexpr float kTight = 1e-6f;

void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, kTight);
    EXPECT_NEAR(actual.g, expected.g, kTight);
    EXPECT_NEAR(actual.b, expected.b, kTight);
    EXPECT_NEAR(actual.a, expected.a, kTight);
}

// Keeps the block's own entry order and any repeats, so comparing the result with a list checks
// order, absence of extras and absence of duplicates at once.
std::vector<std::string> propertyNames(const MaterialOverrides& block) {
    std::vector<std::string> names;
    for (const MaterialProperty& p : block.entries()) {
        names.push_back(engine::ShaderNames::name(p.id));
    }
    return names;
}

// A spot light carrying a volumetric light; the volume child appears on the first frame.
class VolumetricLightTest : public ::testing::Test {
  protected:
    // Runs again for each test and each parameter case, so edits to the light or profile never
    // carry over. No frame has been stepped when it returns, which means the volume child does not
    // exist yet.
    void SetUp() override {
        runner.load([this](engine::Scene& scene) {
            lightObject = &scene.createObject("Spot");
            // The parent is moved, turned and scaled, so the later identity checks on the child
            // really test local values: a child placed in world terms would not pass them.
            lightObject->transform().setLocalPosition({3, 4, 5});
            lightObject->transform().setLocalEulerAngles({30, 60, 0});
            lightObject->transform().setLocalScale({2, 2, 2});
            light = &lightObject->addComponent<Light>();
            light->type = Light::Type::Spot;
            light->color = {1.0f, 0.5f, 0.0f, 1.0f};
            light->intensity = 2.0f;
            light->range = 10.0f;
            light->spotAngle = 60.0f;
            volumetric = &lightObject->addComponent<VolumetricLight>();
            // The component shares this profile with the test, so later edits need no second
            // SetProfile.
            volumetric->SetProfile(profile);
        });
    }

    // Searches the direct children by name and returns null when there is no live volume. A second
    // live match fails the test, which is how the other tests notice a duplicate without checking
    // for it themselves.
    engine::Transform* volumeChild() const {
        engine::Transform* found = nullptr;
        for (engine::Transform* child : lightObject->transform().children()) {
            // A destroyed object stays among the children until the end of the frame, so one
            // already queued must not count as the current volume.
            if (child->sceneObject().name() == "LightVolume" &&
                !child->sceneObject().destroyQueued()) {
                // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
                EXPECT_EQ(found, nullptr) << "more than one volume child";
                found = child;
            }
        }
        return found;
    }
    // Passes on the null from volumeChild(), so a test can assert that the volume exists before
    // using it.
    LightVolume* volume() const {
        engine::Transform* child = volumeChild();
        return child != nullptr ? child->sceneObject().component<LightVolume>() : nullptr;
    }
    // Dereferences without a check: call it, and sent() or sentColor() which build on it, after a
    // frame in which the volume was made.
    MeshRenderer& renderer() const { return *volume()->sceneObject().component<MeshRenderer>(); }
    const MaterialOverrides& sent() const { return renderer().overrides(); }
    // Looks the tint up by both id and kind. A missing entry fails the test but returns a clear
    // colour, so the caller carries on instead of reading through null.
    Color sentColor() const {
        const MaterialProperty* p =
            sent().find(LightVolume::LightColor, MaterialProperty::Kind::Color);
        EXPECT_NE(p, nullptr);
        return p != nullptr ? p->color : Color::clear();
    }

    // Declared before the runner, so it is destroyed after it and outlives the scene that uses it.
    std::shared_ptr<VolumetricLightProfile> profile = std::make_shared<VolumetricLightProfile>();
    engine::HeadlessRunner runner;
    // Borrowed from the scene inside the runner and filled in by SetUp; each is valid only until
    // its object or component is destroyed.
    SceneObject* lightObject = nullptr;
    Light* light = nullptr;
    VolumetricLight* volumetric = nullptr;
};

// ---- Colour ---------------------------------------------------------------------------------

struct ColorCase {
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    std::string label;
    bool overrideLightColor;
    Color lightColor;
    float multiplier;
    // This colour and newIntensity count only when overrideLightColor is set; the other cases fill
    // them with ones.
    Color newColor;
    float newIntensity;
    Mode mode;
    // Checked twice, against GetColor() and against the colour in the block.
    Color expected;
};

class VolumetricLightColor : public VolumetricLightTest,
                             public ::testing::WithParamInterface<ColorCase> {};

// GetColor() is asked before any frame has run, so it must work from the current light and profile
// rather than from a cached result. The step then has to deliver the same colour to the renderer.
TEST_P(VolumetricLightColor, GetColorAndTheSentColourFollowTheProfile) {
    const ColorCase& c = GetParam();
    light->color = c.lightColor;
    profile->overrideLightColor = c.overrideLightColor;
    profile->intensityMultiplier = c.multiplier;
    profile->newColor = c.newColor;
    profile->newIntensity = c.newIntensity;
    profile->blendingMode = c.mode;
    // The same in each case, so the expected alpha shows the mode's effect: 0.3 for Alpha and 1
    // for Additive.
    profile->alpha = 0.3f;
    expectColor(volumetric->GetColor(), c.expected);
    runner.step();
    expectColor(sentColor(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, VolumetricLightColor,
                         ::testing::Values(
                             // Light intensity 2 throughout.
                             ColorCase{"LightColourTimesMultiplierAndIntensity",
                                       false,
                                       {1, 0.5f, 0, 1},
                                       1.5f,
                                       {1, 1, 1, 1},
                                       1,
                                       Mode::Alpha,
                                       {3, 1.5f, 0, 0.3f}},
                             ColorCase{"AdditiveAlphaIsOneAndLightAlphaUnused",
                                       false,
                                       {1, 0.5f, 0, 0},
                                       1.5f,
                                       {1, 1, 1, 1},
                                       1,
                                       Mode::Additive,
                                       {3, 1.5f, 0, 1}},
                             ColorCase{"OverrideWithZeroIntensityIsBlack",
                                       true,
                                       {1, 0.5f, 0, 1},
                                       1.5f,
                                       {0.2f, 0.4f, 0.6f, 0},
                                       0,
                                       Mode::Alpha,
                                       {0, 0, 0, 0.3f}},
                             ColorCase{"OverrideIgnoresMultiplierAndLightIntensity",
                                       true,
                                       {1, 0.5f, 0, 1},
                                       1.5f,
                                       {0.2f, 0.4f, 0.6f, 0},
                                       2,
                                       Mode::Additive,
                                       {0.4f, 0.8f, 1.2f, 1}}),
                         [](const ::testing::TestParamInfo<ColorCase>& param) {
                             return param.param.label;
                         });

// Several frames pass so that a volume made late would be noticed too. The check is for a missing
// child, since sent() has no renderer to read here.
TEST_F(VolumetricLightTest, WithoutAProfileTheColourIsWhiteAndNothingIsSent) {
    volumetric->SetProfile(nullptr);
    expectColor(volumetric->GetColor(), Color::white());
    runner.steps(3);
    EXPECT_EQ(volumeChild(), nullptr);
}

// ---- What each switch sends -----------------------------------------------------------------

struct SwitchCase {
    std::string label;
    bool useFogTexture;
    // Separate from the switch because the fog properties need both: the switch on and a texture
    // present.
    bool withFogTexture;
    bool overrideFading;
    bool useCustomFade;
    // Names in the order they are written, starting with the colour.
    std::vector<std::string> expected;
};

class VolumetricLightSwitches : public VolumetricLightTest,
                                public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(VolumetricLightSwitches, OnlyTheAllowedPropertiesAreWrittenInOrder) {
    const SwitchCase& c = GetParam();
    profile->useFogTexture = c.useFogTexture;
    // With no texture assigned, the switch alone must not send tiling, opacity or scroll speed
    // either.
    if (c.withFogTexture) {
        profile->fogTexture = std::make_shared<engine::Texture>(4, 4);
    }
    profile->overrideFading = c.overrideFading;
    profile->useCustomFade = c.useCustomFade;
    runner.step();
    // A whole-list comparison, so a property that should have stayed out fails the test just as a
    // missing one does.
    EXPECT_EQ(propertyNames(sent()), c.expected);
}

// The order matters in these two lists: they are compared by position with what the volume writes.
const std::vector<std::string> kFog{"_FogTexture", "_FogTextureTiling", "_FogOpacity",
                                    "_FogScrollSpeed"};
const std::vector<std::string> kFading{"_DepthFadeDistance", "_CameraFadeDistance",
                                       "_FresnelFadeStrength"};

// Puts the colour in front of the given groups because each case sends it. join({}) gives just
// _Color, and join({kFading}) gives _Color followed by the three fading names.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all{"_Color"};
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, VolumetricLightSwitches,
    ::testing::Values(SwitchCase{"AllOff", false, true, false, false, join({})},
                      SwitchCase{"FogWithTexture", true, true, false, false, join({kFog})},
                      SwitchCase{"FogWithoutTextureIsSkipped", true, false, false, false, join({})},
                      SwitchCase{"TextureWithoutFogSwitch", false, true, false, false, join({})},
                      SwitchCase{"Fading", false, false, true, false, join({kFading})},
                      SwitchCase{"CustomFade", false, false, false, true, join({{"_FadeTexture"}})},
                      SwitchCase{"Everything", true, true, true, true,
                                 join({kFog, kFading, {"_FadeTexture"}})}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return param.param.label; });

// Most values here differ from one another, so two properties swapped on the way to the block
// would show up.
TEST_F(VolumetricLightTest, SentValuesComeFromTheProfile) {
    profile->useFogTexture = true;
    profile->fogTexture = std::make_shared<engine::Texture>(8, 8);
    profile->fogTextureTiling = 2.5f;
    profile->fogOpacity = 0.4f;
    profile->horizontalScrollingSpeed = 0.1f;
    profile->verticalScrollingSpeed = -0.2f;
    profile->overrideFading = true;
    profile->depthFadeDistance = 7.0f;
    profile->cameraFadeDistance = 3.0f;
    profile->fresnelFadeStrength = 0.5f;
    profile->useCustomFade = true;
    runner.step();

    using Kind = MaterialProperty::Kind;
    const MaterialOverrides& block = sent();
    EXPECT_EQ(block.find(LightVolume::FogTexture, Kind::Texture)->texture, profile->fogTexture);
    // Exact comparison is fine for these floats, because they are passed through without
    // arithmetic.
    EXPECT_EQ(block.find(LightVolume::FogTextureTiling, Kind::Float)->number, 2.5f);
    EXPECT_EQ(block.find(LightVolume::FogOpacity, Kind::Float)->number, 0.4f);
    // The horizontal speed travels in x and the vertical one in y; z and w must be zero.
    const engine::Vector4 scroll = block.find(LightVolume::FogScrollSpeed, Kind::Vector)->vector;
    EXPECT_EQ(scroll.x, 0.1f);
    EXPECT_EQ(scroll.y, -0.2f);
    EXPECT_EQ(scroll.z, 0.0f);
    EXPECT_EQ(scroll.w, 0.0f);
    EXPECT_EQ(profile->FogScrollingSpeed().x, 0.1f);
    EXPECT_EQ(profile->FogScrollingSpeed().y, -0.2f);
    EXPECT_EQ(block.find(LightVolume::DepthFade, Kind::Float)->number, 7.0f);
    EXPECT_EQ(block.find(LightVolume::CameraFade, Kind::Float)->number, 3.0f);
    EXPECT_EQ(block.find(LightVolume::FresnelFade, Kind::Float)->number, 0.5f);
    // The block must hold the very texture that the profile hands out, not another one with equal
    // content, so the pointers are compared.
    const std::shared_ptr<engine::Texture>& fade =
        block.find(LightVolume::FadeTexture, Kind::Texture)->texture;
    // Stops the test here on null, because the width is read through this pointer below.
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade, profile->FadeTexture());
    EXPECT_EQ(fade->width(), VolumetricLightProfile::TextureResolution);
}

// A switch turned off, or a value someone else left in the block, must fall back to the
// material on the next refresh.
TEST_F(VolumetricLightTest, EveryRefreshStartsFromAnEmptyBlock) {
    profile->useFogTexture = true;
    profile->fogTexture = std::make_shared<engine::Texture>(2, 2);
    profile->overrideFading = true;
    profile->useCustomFade = true;
    runner.step();
    // One colour, four fog, three fading and one fade texture entry make nine. This proves the
    // block was full before the switches go off.
    ASSERT_EQ(sent().count(), 9);
    // Written straight into the block, behind the volume's back; only a clear at the start of the
    // refresh can remove it.
    renderer().overrides().setFloat("_Stale", 1.0f);

    profile->useFogTexture = false;
    profile->overrideFading = false;
    profile->useCustomFade = false;
    runner.step();
    EXPECT_EQ(propertyNames(sent()), std::vector<std::string>{"_Color"});
}

// Since the block is emptied and refilled on each refresh, this holds only while that reuses the
// storage it already has.
TEST_F(VolumetricLightTest, RefreshAllocatesNothingOnceWarm) {
    profile->useFogTexture = true;
    profile->fogTexture = std::make_shared<engine::Texture>(2, 2);
    profile->overrideFading = true;
    profile->useCustomFade = true;
    // Warm-up frames: the volume child, its mesh and the first block entries are made here and may
    // allocate.
    runner.steps(3);
    // The counter is a running total, so the test takes a difference. It covers the whole frame,
    // which means an allocation elsewhere in the step fails it too.
    const uint64_t before = testsupport::heapAllocations();
    runner.steps(100);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
}

// ---- The volume child -----------------------------------------------------------------------

TEST_F(VolumetricLightTest, FirstFrameMakesOneIdentityChildBoundToTheLight) {
    // The second frame is there to catch a light that makes another volume when it already has
    // one.
    runner.steps(2);
    engine::Transform* child = volumeChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(child->localScale(), engine::Vector3::one());
    EXPECT_EQ(child->localRotation(), engine::Quaternion::identity());
    LightVolume* v = volume();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->volumetricLight.get(), volumetric);
    EXPECT_EQ(v->profile, profile);
    EXPECT_NE(v->sceneObject().component<engine::MeshFilter>(), nullptr);
}

TEST_F(VolumetricLightTest, ADeletedChildIsReplacedOnTheNextFrame) {
    runner.step();
    LightVolume* first = volume();
    ASSERT_NE(first, nullptr);
    // Identity is kept as an id rather than a pointer: the first volume is freed below, and the
    // new one could land at the same address.
    const engine::HandleId firstId = first->handleId();
    runner.scene().destroy(first->sceneObject());
    runner.step();  // the destroy lands at the end of this frame
    runner.step();
    LightVolume* second = volume();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->handleId(), firstId);
    // childCount() also counts children queued for destruction, so one means that the old volume
    // is really gone.
    EXPECT_EQ(lightObject->transform().childCount(), 1u);
    const engine::Transform& t = second->transform();
    EXPECT_EQ(t.localPosition(), engine::Vector3::zero());
    EXPECT_EQ(t.localScale(), engine::Vector3::one());
    EXPECT_EQ(t.localRotation(), engine::Quaternion::identity());
    expectColor(sentColor(), {2, 1, 0, 1});  // light (1, 0.5, 0) x intensity 2
}

TEST_F(VolumetricLightTest, DestroyingTheComponentDestroysItsVolume) {
    runner.step();
    ASSERT_NE(volume(), nullptr);
    // Destroys just the component. The light object survives, which is why its child count can
    // still be read, but the volumetric pointer must not be used after the step.
    runner.scene().destroy(*volumetric);
    runner.step();
    EXPECT_EQ(lightObject->transform().childCount(), 0u);
}

TEST_F(VolumetricLightTest, SetUpVolumePointsProfileAndVolumeAtThisLight) {
    // Called before any frame, so the volume has to exist as soon as this returns. The two later
    // frames must take up that child instead of adding their own.
    volumetric->SetUpVolume();
    EXPECT_EQ(profile->light.get(), light);
    ASSERT_NE(volume(), nullptr);
    EXPECT_EQ(volume()->profile, profile);
    runner.steps(2);
    EXPECT_EQ(lightObject->transform().childCount(), 1u);
}

TEST_F(VolumetricLightTest, ACopiedLightKeepsItsOwnVolume) {
    // The volume has to exist before the copy is taken, otherwise the copy would simply make a
    // first one of its own.
    runner.step();
    SceneObject& copy = runner.scene().copy(*lightObject);
    runner.step();
    VolumetricLight* copiedLight = copy.component<VolumetricLight>();
    // Exactly one after a frame: the copied light must not add a volume beside one it already has.
    // It also makes child(0) below valid.
    ASSERT_EQ(copy.transform().childCount(), 1u);
    LightVolume* copiedVolume = copy.transform().child(0).sceneObject().component<LightVolume>();
    ASSERT_NE(copiedVolume, nullptr);
    // The links must stay within each object; a copied volume still pointing at the source light
    // would take its colour from the wrong one.
    EXPECT_EQ(copiedVolume->volumetricLight.get(), copiedLight);
    EXPECT_EQ(volume()->volumetricLight.get(), volumetric);
}

// ---- Preparing the volume when no editor did ------------------------------------------------

struct ShapeCase {
    std::string label;
    Light::Type type;
    float spotAngle;
    bool overrideSpotAngle;
    // Used in place of the light's angle only when overrideSpotAngle is set; elsewhere it stays at
    // 90, so using it by mistake would give a radius of 10 instead of 5.7735.
    float newSpotAngle;
    // Scales the spot angle: 120 x 0.5 = 60, which gives the same cone as a plain 60 degree light.
    float weight;
    std::string mesh;
    float maxY;  // section radius (cone far end, sphere radius, half box height)
    float maxZ;  // reach along the light
};

class VolumetricLightShape : public VolumetricLightTest,
                             public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(VolumetricLightShape, FirstSetUpBuildsTheShapeForTheLightType) {
    const ShapeCase& c = GetParam();
    // The shape is built during the first frame, so the light and angle settings have to be in
    // place before the step.
    light->type = c.type;
    light->spotAngle = c.spotAngle;
    volumetric->overrideSpotAngle = c.overrideSpotAngle;
    volumetric->newSpotAngle = c.newSpotAngle;
    volumetric->spotAngleWeight = c.weight;
    runner.step();
    LightVolume* v = volume();
    ASSERT_NE(v, nullptr);
    const engine::Mesh* mesh = v->sceneObject().component<engine::MeshFilter>()->mesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, c.mesh);
    // Starts far below any expected vertex, so the first one replaces it.
    float maxY = -1e9f;
    float maxZ = -1e9f;
    for (const engine::Vector3& p : mesh->positions) {
        maxY = std::max(maxY, p.y);
        maxZ = std::max(maxZ, p.z);
    }
    // The margin is wider than kTight because the expected radii are written to four decimals.
    EXPECT_NEAR(maxY, c.maxY, 1e-4f);
    EXPECT_NEAR(maxZ, c.maxZ, 1e-4f);
    EXPECT_EQ(v->currentMeshType(), c.type);
}

// The range is 10 throughout. A cone's radius is range x tan(angle / 2): 10 x tan 30 = 5.7735 for
// 60 degrees and 10 x tan 45 = 10 for the 90 degree override. A sphere reaches 10 in each
// direction, and a box of height 1 reaches 0.5 up.
INSTANTIATE_TEST_SUITE_P(
    LightTypes, VolumetricLightShape,
    ::testing::Values(
        ShapeCase{"SpotHalfOfItsAngle", Light::Type::Spot, 60, false, 90, 1, "Hollow Cone", 5.7735f,
                  10},
        ShapeCase{"SpotOverrideAngle", Light::Type::Spot, 60, true, 90, 1, "Hollow Cone", 10, 10},
        ShapeCase{"SpotWeightScalesTheAngle", Light::Type::Spot, 120, false, 90, 0.5f,
                  "Hollow Cone", 5.7735f, 10},
        ShapeCase{"PointSphereOfItsRange", Light::Type::Point, 60, false, 90, 1, "Sphere", 10, 10},
        ShapeCase{"DirectionalBox", Light::Type::Directional, 60, false, 90, 1, "Box", 0.5f, 10},
        ShapeCase{"AreaBox", Light::Type::Area, 60, false, 90, 1, "Box", 0.5f, 10}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.label; });

// The lit pass normalises every normal it is given: a zero one (the builder's apex ring) has
// no direction and drew its band as nothing. The spot's cone hands it none, no triangle
// without area, and every side still reaches from the apex to the far ring.
TEST_F(VolumetricLightTest, SpotConeHasADirectionAtEveryVertexAndNoEmptyTriangles) {
    runner.step();
    ASSERT_NE(volume(), nullptr);
    const engine::Mesh& mesh = *volume()->sceneObject().component<engine::MeshFilter>()->mesh;
    // Must hold before the loop, which indexes the normals by vertex number.
    ASSERT_EQ(mesh.normals.size(), mesh.vertexCount());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        EXPECT_NEAR(mesh.normals[i].magnitude(), 1.0f, 1e-4f) << "vertex " << i;
        // Outward from the axis, as the far ring's are.
        const engine::Vector3 far =
            mesh.positions[i % (mesh.vertexCount() / 2) + mesh.vertexCount() / 2];
        // The vertices come as two equal halves, apex ring first. The modulo maps both halves to
        // the far ring: with 40 vertices, 3 and 23 both pick 23. The far position is used because
        // one at the apex gives no usable direction. The cone runs along z, so a positive product
        // in x and y means the normal points outward.
        EXPECT_GT(mesh.normals[i].x * far.x + mesh.normals[i].y * far.y, 0.0f) << i;
    }
    const std::vector<uint32_t>& idx = mesh.subMeshes.at(0).indices;
    ASSERT_FALSE(idx.empty());
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const engine::Vector3 a = mesh.positions[idx[t]];
        const engine::Vector3 n =
            engine::Vector3::cross(mesh.positions[idx[t + 1]] - a, mesh.positions[idx[t + 2]] - a);
        // The cross product's length is twice the triangle's area, so this asks for more than
        // 0.0005; a triangle with two corners in one place would give zero.
        EXPECT_GT(n.magnitude(), 1e-3f) << "triangle " << t / 3;
    }
    float minZ = 1e9f;
    float maxZ = -1e9f;
    for (const engine::Vector3& p : mesh.positions) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Leaving out empty triangles must not shorten the cone: it still starts at the light and ends
    // at its range.
    EXPECT_NEAR(minZ, 0.0f, 1e-6f);
    EXPECT_NEAR(maxZ, light->range, 1e-4f);
}

TEST_F(VolumetricLightTest, BlendingModePicksTheVolumeMaterialAndProbesAreOff) {
    profile->blendingMode = Mode::Additive;
    runner.step();
    const MeshRenderer& r = renderer();
    // Compares pointers, so the renderer must use the one shared material of that mode and not a
    // copy of it.
    EXPECT_EQ(r.sharedMaterial(), LightVolume::volumeMaterial(Mode::Additive));
    EXPECT_EQ(r.sharedMaterial()->blendMode(), engine::Material::BlendMode::Additive);
    EXPECT_EQ(r.sharedMaterial()->name, LightVolume::MaterialPathAdditive);
    EXPECT_EQ(LightVolume::volumeMaterial(Mode::Alpha)->blendMode(),
              engine::Material::BlendMode::AlphaBlend);
    EXPECT_FALSE(r.castShadows);
    EXPECT_FALSE(r.useLightProbes);
    EXPECT_FALSE(r.useReflectionProbes);
}

// ---- Volumes set up by the scene --------------------------------------------------------------

class StoredVolumeTest : public ::testing::Test {
  protected:
    // A volume object the scene built itself, optionally under a volumetric light.
    void build(bool underLight, bool withRenderer, bool withProfile) {
        // Load runs this before build() returns, so the pointers below can be used straight away,
        // without a frame. The flags are captured by value and the members through this.
        runner.load([=, this](engine::Scene& scene) {
            engine::Transform* parent = nullptr;
            if (underLight) {
                SceneObject& owner = scene.createObject("Light");
                owner.addComponent<Light>();
                lightComponent = &owner.addComponent<VolumetricLight>();
                parent = &owner.transform();
            }
            SceneObject& object = scene.createObject("Stored", parent);
            filter = &object.addComponent<engine::MeshFilter>();
            if (withRenderer) {
                meshRenderer = &object.addComponent<MeshRenderer>();
            }
            // Added after the filter and the optional renderer, so those are already on the object
            // when the volume arrives.
            volume = &object.addComponent<LightVolume>();
            if (withProfile) {
                volume->profile = profile;
            }
        });
    }

    std::shared_ptr<VolumetricLightProfile> profile = std::make_shared<VolumetricLightProfile>();
    engine::HeadlessRunner runner;
    // This pointer and meshRenderer stay null when build() was told to leave their part out.
    VolumetricLight* lightComponent = nullptr;
    engine::MeshFilter* filter = nullptr;
    MeshRenderer* meshRenderer = nullptr;
    LightVolume* volume = nullptr;
};

TEST_F(StoredVolumeTest, FindsTheLightOfItsParent) {
    build(true, true, true);
    // No frame has run and nothing assigned the link, so the volume must have found the light
    // through its parent while the scene loaded.
    EXPECT_EQ(volume->volumetricLight.get(), lightComponent);
}

TEST_F(StoredVolumeTest, WithoutALightItSendsWhiteBeforeItsFirstFrame) {
    build(false, true, true);
    runner.step();
    // Having no light is a valid state: the refresh still runs because there is a profile, and
    // white stands in for the light's colour.
    EXPECT_EQ(volume->volumetricLight.get(), nullptr);
    const MaterialProperty* color =
        meshRenderer->overrides().find(LightVolume::LightColor, MaterialProperty::Kind::Color);
    ASSERT_NE(color, nullptr);
    expectColor(color->color, Color::white());
}

TEST_F(StoredVolumeTest, WithoutAProfileItLeavesTheRendererAlone) {
    build(false, true, false);
    // A refresh would empty the block first, so this value survives only if the volume stops
    // before clearing when it has no profile.
    meshRenderer->overrides().setFloat("_Kept", 2.0f);
    runner.step();
    EXPECT_EQ(propertyNames(meshRenderer->overrides()), std::vector<std::string>{"_Kept"});
}

TEST_F(StoredVolumeTest, WithoutARendererTheRefreshReportsTheMissingBlock) {
    // Opened before the scene is built, so messages from loading are counted along with those from
    // the frame.
    engine::LogCapture log;
    build(false, false, true);
    runner.step();
    ASSERT_EQ(log.count("No Mesh PropertyBlock could be loaded!"), 1u);
    for (const std::string& line : log.lines()) {
        if (line.find("PropertyBlock") != std::string::npos) {
            // Text may come before the message in a log line, but nothing may follow it.
            EXPECT_TRUE(line.ends_with("No Mesh PropertyBlock could be loaded!")) << line;
        }
    }
}

TEST_F(StoredVolumeTest, SetupKeepsAStoredMeshAndMaterial) {
    build(true, true, true);
    const auto storedMesh = Pellux::VolumetricLight::Helpers::MeshBuilder::Box(1, 1, 1);
    const auto storedMaterial = engine::Material::create("Custom");
    filter->mesh = storedMesh;
    meshRenderer->setSharedMaterial(storedMaterial);
    // Called directly, with a filter and renderer that are already filled in: Setup may supply a
    // mesh or material only where there is none.
    volume->Setup(lightComponent, profile);
    EXPECT_EQ(filter->mesh, storedMesh);
    EXPECT_EQ(meshRenderer->sharedMaterial(), storedMaterial);
    // The renderer settings are still applied, even though the stored mesh and material are kept.
    EXPECT_FALSE(meshRenderer->castShadows);
}

}  // namespace
