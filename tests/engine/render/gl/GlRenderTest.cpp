// Draws small scenes of engine components with the real GL backend (llvmpipe under Xvfb) and
// checks the pixels that come back.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlfwApp.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/BakedFont.h"
#include "engine/render/gl/GlMeshPrograms.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Width and height equal the canvas's referenceResolution in buildScene, so one canvas unit covers
// one pixel and UI sizes can be read directly as pixel counts.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
    // Integer weights 3:6:1 keep the result within 0 to 255: white gives 2550 / 10 = 255, while
    // pure red gives 765 / 10 = 76 after truncation.
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

// A box whose faces wind clockwise seen from outside, as the engine's meshes do.
std::shared_ptr<Mesh> makeBox(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    mesh->subMeshes.resize(1);
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // u has to be an axis not parallel to n, or the cross product below would be zero. The top
        // and bottom faces take right, the four side faces take up, and v then completes the
        // face's plane.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::cross(n, u);
        // Each face gets four vertices of its own rather than sharing corners with its neighbours,
        // which keeps the normals flat: 24 vertices and 36 indices in all.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // n plus or minus u and v is a corner of a cube reaching from -1 to 1, so scaling by
            // half the size gives the box. With size {30, 0.2, 30} the top face lies at y = 0.1.
            const Vector3 p = n + u * c[0] + v * c[1];
            mesh->positions.push_back(Vector3::scale(p, size * 0.5f));
            mesh->normals.push_back(n);
            mesh->uv0.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        }
        uint32_t tri[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        const Vector3 face = Vector3::cross(mesh->positions[base + 1] - mesh->positions[base],
                                            mesh->positions[base + 2] - mesh->positions[base]);
        if (Vector3::dot(face, n) < 0.0f) {
            std::swap(tri[1], tri[2]);
            std::swap(tri[4], tri[5]);
        }
        mesh->subMeshes[0].indices.insert(mesh->subMeshes[0].indices.end(), tri, tri + 6);
    }
    // Has to follow the loop, because the positions were pushed straight into the vector and the
    // bounds are worked out from the finished set.
    mesh->recalculateBounds();
    return mesh;
}

// The values that differ between day and night. buildScene puts the sky colours on the skybox, the
// ambient into RenderSettings and sun into the light's intensity; geometry and UI stay the same
// for both.
struct Look {
    Color skyTop;
    Color skyBottom;
    Color ambient;
    float sun;
};
const Look kDay{{0.32f, 0.58f, 0.95f, 1}, {0.82f, 0.91f, 1.0f, 1}, {0.42f, 0.45f, 0.5f, 1}, 0.9f};
const Look kNight{
    {0.02f, 0.03f, 0.10f, 1}, {0.06f, 0.07f, 0.16f, 1}, {0.05f, 0.06f, 0.1f, 1}, 0.12f};

const Color kCubeColor{1.0f, 0.55f, 0.15f, 1.0f};
const Color kTextColor{0.1f, 0.1f, 0.15f, 1.0f};

// Everything a test looks at after the scene is built.
struct Parts {
    // These raw pointers refer to components of the scene built last. load clears and refills
    // them, so a pointer or reference a test took from here must be fetched again after another
    // load.
    Camera* camera = nullptr;
    MeshRenderer* cube = nullptr;
    // Held so that tests can edit the vertices or set solidBox on the very mesh that the scene's
    // MeshFilter draws.
    std::shared_ptr<Mesh> cubeMesh;
    std::shared_ptr<Mesh> groundMesh;
    Label* label = nullptr;
    Image* bar = nullptr;
    ParticleSystem* sparks = nullptr;
};

// Gives both anchors and the pivot the same value, which pins that point of the element to the
// same point of its parent and makes sizeDelta its full size. The bar, with anchor {0.5, 0} and
// position {0, 60}, is centred with its lower edge 60 units above the canvas bottom.
RectTransform& uiElement(Scene& s, const char* name, Transform& parent, Vector2 anchor,
                         Vector2 size, Vector2 position) {
    SceneObject& o = s.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(position);
    return rt;
}

// Fills an empty scene for one look and hands the components that tests need back through parts.
// RenderSettings is shared by all scenes, so the reset comes first; otherwise fog or shadow
// strength set by an earlier test would leak into this one.
void buildScene(Scene& s, const Look& look, Parts& parts) {
    RenderSettings::reset();
    RenderSettings::skybox()->setColor("_Top", look.skyTop);
    RenderSettings::skybox()->setColor("_Bottom", look.skyBottom);
    RenderSettings::ambientMode = RenderSettings::AmbientMode::Flat;
    RenderSettings::ambientLight = look.ambient;

    SceneObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    // The camera drops 2.9 units over 7 towards its target, a pitch of about 22 degrees down, so
    // the frame holds sky at the top and ground below.
    cam.transform().setPosition({0.0f, 3.5f, -7.0f});
    cam.transform().lookAt(Vector3{0.0f, 0.6f, 0.0f});
    parts.camera = &cam.addComponent<Camera>();
    parts.camera->fieldOfView = 50.0f;

    SceneObject& sun = s.createObject("Sun");
    // The yaw of -30 degrees gives the light a forward direction with negative x. The shadow test
    // asserts this before it looks for shadow to the left of the cube.
    sun.transform().setRotation(Quaternion::euler(50.0f, -30.0f, 0.0f));
    auto& light = sun.addComponent<Light>();
    light.color = {1.0f, 0.96f, 0.9f, 1.0f};
    light.intensity = look.sun;

    SceneObject& ground = s.createObject("Ground");
    // The box is 0.2 thick and centred at y = -0.1, which puts the ground's surface exactly at y =
    // 0.
    ground.transform().setPosition({0.0f, -0.1f, 0.0f});
    parts.groundMesh = makeBox({30.0f, 0.2f, 30.0f});
    ground.addComponent<MeshFilter>().mesh = parts.groundMesh;
    auto groundMaterial = Material::create();
    groundMaterial->setColor(Color{0.45f, 0.75f, 0.35f, 1.0f});
    ground.addComponent<MeshRenderer>().setSharedMaterial(groundMaterial);

    SceneObject& cube = s.createObject("Cube");
    // A 1.5 cube centred at 0.75 stands on the ground with its top at y = 1.5. The yaw below does
    // not move the centre of that top, so tests sample {0, 1.5, 0}.
    cube.transform().setPosition({0.0f, 0.75f, 0.0f});
    cube.transform().setRotation(Quaternion::euler(0.0f, 30.0f, 0.0f));
    parts.cubeMesh = makeBox({1.5f, 1.5f, 1.5f});
    cube.addComponent<MeshFilter>().mesh = parts.cubeMesh;
    auto cubeMaterial = Material::create();
    cubeMaterial->setColor(kCubeColor);
    parts.cube = &cube.addComponent<MeshRenderer>();
    parts.cube->setSharedMaterial(cubeMaterial);

    // Blended and particle paths, behind the cube: drawn, not measured.
    SceneObject& glass = s.createObject("Glass");
    glass.transform().setPosition({-1.8f, 1.0f, 3.0f});
    glass.addComponent<MeshFilter>().mesh = makeBox({1.0f, 2.0f, 1.0f});
    auto glassMaterial = Material::create();
    glassMaterial->setColor(Color{0.6f, 0.9f, 1.0f, 0.4f});
    glassMaterial->setBlendMode(Material::BlendMode::AlphaBlend);
    glass.addComponent<MeshRenderer>().setSharedMaterial(glassMaterial);
    SceneObject& sparks = s.createObject("Sparks");
    sparks.transform().setPosition({1.8f, 0.5f, 3.0f});
    auto& ps = sparks.addComponent<ParticleSystem>();
    parts.sparks = &ps;
    ps.startSpeed = 1.0f;
    ps.startSize = 0.3f;
    ps.startColor = Color{1.0f, 0.9f, 0.3f, 1.0f};
    ps.material = Material::create("Particles/Additive");
    ps.material->setBlendMode(Material::BlendMode::Additive);

    SceneObject& ui = s.createObject("Canvas");
    auto& canvas = ui.addComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {540.0f, 960.0f};
    // Hangs 40 below the top edge, covering y 830 to 920 and x 60 to 480. The topmost pixel rows
    // stay free of UI, which the sky checks rely on.
    RectTransform& panel =
        uiElement(s, "Panel", ui.transform(), {0.5f, 1.0f}, {420.0f, 90.0f}, {0.0f, -40.0f});
    panel.sceneObject().addComponent<Image>().color = Color{0.97f, 0.97f, 0.93f, 1.0f};
    RectTransform& text =
        uiElement(s, "Text", panel.transform(), {0.5f, 0.5f}, {400.0f, 80.0f}, {0.0f, 0.0f});
    parts.label = &text.sceneObject().addComponent<Label>("12345 伏/秒");
    parts.label->fontSize = 52;
    parts.label->color = kTextColor;
    RectTransform& bar =
        uiElement(s, "Bar", ui.transform(), {0.5f, 0.0f}, {300.0f, 40.0f}, {0.0f, 60.0f});
    parts.bar = &bar.sceneObject().addComponent<Image>();
    parts.bar->color = Color::red();
    parts.bar->type = Image::Type::Filled;
    // Half of the 300-wide bar is filled, so samples at one quarter and three quarters of its
    // width fall well inside the filled and the empty half.
    parts.bar->setFillAmount(0.5f);
}

class GlRenderTest : public ::testing::Test {
  protected:
    // The whole suite shares one app, and with it one window, engine and renderer. State set on
    // the renderer therefore outlives a test, and tests that change the quality put it back at
    // their end.
    static void SetUpTestSuite() {
        GlfwApp::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        app_ = new GlfwApp(options);
        ready_ = app_->init();
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test draws with
    // an app whose init failed.
    void SetUp() override { ASSERT_TRUE(ready_) << "no GL context (run under xvfb-run)"; }

    // Registers a builder for the look under a new scene number, loads it and draws three frames,
    // so parts_ and pixels_ are both filled when it returns. Changes to RenderSettings belong
    // after this call, since buildScene resets them.
    void load(const Look& look) {
        parts_ = {};
        Parts* parts = &parts_;
        // The builder stays registered after load returns, so it keeps its own copy of the look.
        // Its parts pointer belongs to this fixture; nextScene_ is static and grows with each
        // load, so a later test loads its own builder and not this one.
        const Look copy = look;
        app_->engine().registerScene(nextScene_,
                                     [parts, copy](Scene& s) { buildScene(s, copy, *parts); });
        app_->engine().loadSceneNow(nextScene_++);
        render(3);
    }
    // Draws the given number of frames and reads back only the last. at, atWorld, meanLuminance
    // and save all work on that stored copy, so a change to the scene shows in them only after
    // another render.
    void render(int frames) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(app_->frame());
        }
        int w = 0;
        int h = 0;
        app_->readPixels(pixels_, w, h);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // x, y in engine screen pixels (origin bottom-left).
    Rgb at(int x, int y) const {
        // The stored rows run from the top down while y counts from the bottom, hence the flip: y
        // = 959 is row 0, and at(2, 959) starts at byte 8. The index is not checked, so x and y
        // must lie inside the frame.
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Projects the point with the scene's camera and truncates to a pixel. It returns whatever is
    // drawn there, so the point must be in view with nothing in front of it.
    Rgb atWorld(Vector3 world) const {
        const Vector3 s = parts_.camera->worldToScreenPoint(world);
        return at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    double meanLuminance() const {
        double sum = 0.0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                sum += at(x, y).luminance();
            }
        }
        return sum / (kWidth * kHeight);
    }
    // Writes the last frame read back, so that a person can look at it. No test compares the
    // picture with a stored one.
    void save(const std::string& name) const {
        GlfwApp::writePng(std::string(SUNWIRE_GL_TEST_OUTPUT) + "/" + name, pixels_, kWidth,
                          kHeight);
    }

    static inline GlfwApp* app_ = nullptr;
    static inline bool ready_ = false;
    static inline int nextScene_ = 100;
    Parts parts_;
    std::vector<uint8_t> pixels_;
};

int level(float c) {
    return static_cast<int>(std::lround(c * 255.0f));
}

TEST_F(GlRenderTest, DayFrameShowsSkySceneAndUi) {
    load(kDay);
    // Emitted after load and followed by one more frame, so that the additive particles are in the
    // picture that gets saved and measured.
    parts_.sparks->emit(40);
    render(1);
    save("gl_day.png");

    double sum = 0.0;
    double squares = 0.0;
    // Every fourth pixel in both directions is enough for the statistic: 135 columns by 240 rows,
    // which is exactly the n of 32400 used below.
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            const double l = at(x, y).luminance();
            sum += l;
            squares += l * l;
        }
    }
    const double n = (kWidth / 4.0) * (kHeight / 4.0);
    // Mean of the squares minus the square of the mean. A frame of one colour gives 0, and the
    // limit of 200 asks for a standard deviation of a little over 14 levels.
    const double variance = squares / n - (sum / n) * (sum / n);
    EXPECT_GT(variance, 200.0) << "the frame looks blank";

    // Left edge, middle and right edge of the top row must all match the top colour, so the sky
    // gradient may not vary across the width. The tolerance of 2 absorbs rounding.
    for (int x : {2, kWidth / 2, kWidth - 3}) {
        const Rgb sky = at(x, kHeight - 1);
        EXPECT_NEAR(sky.r, level(kDay.skyTop.r), 2) << "x " << x;
        EXPECT_NEAR(sky.g, level(kDay.skyTop.g), 2) << "x " << x;
        EXPECT_NEAR(sky.b, level(kDay.skyTop.b), 2) << "x " << x;
    }

    // The cube's top and its lit side both show its orange, lit and shaded differently.
    const Rgb top = atWorld({0.0f, 1.5f, 0.0f});
    EXPECT_GT(top.r, 150);
    EXPECT_GT(top.r, top.b + 80) << top.r << " " << top.g << " " << top.b;
    // This point lies on the ground between the camera and the cube, so nothing hides it. The
    // ground material has more green (0.75) than red (0.45), and the daylight must keep it that
    // way.
    const Rgb ground = atWorld({0.0f, 0.0f, -2.5f});
    EXPECT_GT(ground.g, ground.r) << "ground";
}

TEST_F(GlRenderTest, LabelDrawsEveryGlyphOfItsText) {
    load(kDay);
    const Rect area = parts_.label->rectTransform()->screenRect();
    int dark[2] = {0, 0};
    int light = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            const int l = at(x, y).luminance();
            // The text colour has a luminance of about 27 and the panel about 246, so 90 and 200
            // separate them clearly. Blended pixels at glyph edges in between count as neither.
            dark[x < area.center().x ? 0 : 1] += l < 90 ? 1 : 0;
            light += l > 200 ? 1 : 0;
        }
    }
    const int total = static_cast<int>(area.width * area.height);
    // Digits on the left half, the two CJK glyphs on the right: both must have ink.
    EXPECT_GT(dark[0], total / 50);
    // The label covers 400 by 80 = 32000 pixels, so each half needs more than 640 dark ones.
    // Counting the halves apart catches a font that draws digits but lacks the CJK glyphs.
    EXPECT_GT(dark[1], total / 50);
    EXPECT_GT(light, total / 3) << "the panel behind the text";
}

TEST_F(GlRenderTest, FilledImageShowsOnlyItsFill) {
    load(kDay);
    const Rect bar = parts_.bar->rectTransform()->screenRect();
    // The bar spans x 120 to 420 and y 60 to 100, so the two samples are taken at x 195 and 345 on
    // row 80.
    const int y = static_cast<int>(bar.center().y);
    const Rgb filled = at(static_cast<int>(bar.x + bar.width * 0.25f), y);
    const Rgb empty = at(static_cast<int>(bar.x + bar.width * 0.75f), y);
    EXPECT_EQ(filled.r, 255);
    EXPECT_LT(filled.g, 5);
    EXPECT_LT(empty.r, 200) << "past the fill the scene shows";
}

TEST_F(GlRenderTest, NightIsDarkerThanDay) {
    load(kDay);
    // The day's mean must be taken before the second load, which overwrites pixels_.
    const double day = meanLuminance();
    load(kNight);
    save("gl_night.png");
    const double night = meanLuminance();
    EXPECT_LT(night, day * 0.5) << "day " << day << " night " << night;
    const Rgb sky = at(kWidth / 2, kHeight - 1);
    EXPECT_NEAR(sky.b, level(kNight.skyTop.b), 2);
}

// Mesh edits, overrides and emission reach the screen without rebuilding anything.
TEST_F(GlRenderTest, MeshVersionOverridesAndEmissionChangeThePixels) {
    load(kDay);
    const Vector3 face{0.0f, 1.5f, 0.0f};
    const Rgb plain = atWorld(face);

    // Vertex colours tint the orange material: without red it turns green.
    parts_.cubeMesh->colors.assign(parts_.cubeMesh->vertexCount(), Color{0.1f, 1.0f, 1.0f, 1});
    // The colours were written straight into the mesh's vector, which leaves its version alone.
    // This frame must therefore still use the old vertex data, down to the exact red value.
    render(1);
    EXPECT_EQ(atWorld(face).r, plain.r) << "nothing uploaded before markChanged";
    parts_.cubeMesh->markChanged();
    render(1);
    const Rgb recoloured = atWorld(face);
    // The material's {1, 0.55, 0.15} times the vertex colour {0.1, 1, 1} gives {0.1, 0.55, 0.15}.
    // Green is then over five times red, and asking for twice leaves room for the lighting.
    EXPECT_GT(recoloured.g, recoloured.r * 2) << "re-uploaded after markChanged";

    // The override takes the place of the material's orange for this renderer. The vertex colours
    // still apply, and {0, 1, 0} times them remains pure green.
    parts_.cube->overrides().setColor("_Color", Color{0.0f, 1.0f, 0.0f, 1.0f});
    render(1);
    const Rgb overridden = atWorld(face);
    EXPECT_GT(overridden.g, overridden.r);
    EXPECT_GT(overridden.g, overridden.b);
    parts_.cube->overrides().clear();

    // Emission shows best in the dark.
    load(kNight);
    // load has built a new cube with a fresh mesh, so neither the vertex colours nor the override
    // from above affect this reading. plain is a copied value and stays usable for the last check.
    const Rgb dark = atWorld(face);
    const std::shared_ptr<Material>& own = parts_.cube->material();
    own->setColor("_EmissionColor", Color{0.8f, 0.8f, 0.8f, 1.0f});
    render(1);
    EXPECT_NEAR(atWorld(face).r, dark.r, 2) << "emission is off until its keyword is on";
    own->enableKeyword("_EMISSION");
    render(1);
    const Rgb glowing = atWorld(face);
    EXPECT_GT(glowing.luminance(), dark.luminance() + 100);
    EXPECT_GT(plain.luminance(), dark.luminance()) << "day lights the cube more";
}

// The sun's shadow map darkens the ground behind a tall box, and only while the light has
// shadows, the renderer casts and the quality switch is on.
TEST_F(GlRenderTest, ShadowsFallBehindCastersAndFollowTheFlags) {
    load(kDay);
    // The 1.5 cube becomes 3 high but keeps its centre at 0.75, so it rises 2.25 above the ground
    // and throws a longer shadow.
    parts_.cube->transform().setLocalScale({1.0f, 2.0f, 1.0f});
    Light* sun = nullptr;
    for (Light* light : RenderRegistry::lights()) {
        sun = light;
    }
    ASSERT_NE(sun, nullptr);
    // Ground the box's shadow reaches beside it, seen past its left side, and ground
    // beyond that stays lit.
    ASSERT_LT(sun->transform().forward().x, 0.0f) << "the sun throws the shadow to the left";
    std::vector<Vector3> ground;
    // Twelve points just above the surface, spread wider than the shadow itself. That is why a
    // shadowed case needs only some of them to turn dark.
    for (float x : {-1.2f, -1.6f, -2.0f, -2.4f}) {
        for (float z : {0.2f, 0.6f, 1.0f}) {
            ground.push_back({x, 0.01f, z});
        }
    }
    GlRenderer& renderer = app_->renderer();
    // Kept so that the shared renderer can be given its own settings back at the end; the cases
    // below change both the shadow switch and the tap count.
    const GlRenderer::Quality full = renderer.quality();
    struct Case {
        const char* what;
        bool lightShadows;
        bool casts;
        bool quality;
        int taps;  // each filter is a shader of its own
        bool shadowed;
    };
    // The first three cases leave every switch on and vary the filter. Each of the other three
    // turns off exactly one switch, which proves that each alone is enough to remove the shadow.
    const Case cases[] = {
        {"all on", true, true, true, 4, true},
        {"hard edge", true, true, true, 1, true},
        {"nine taps", true, true, true, 9, true},
        {"light without shadows", false, true, true, 4, false},
        {"renderer does not cast", true, false, true, 4, false},
        {"quality switch off", true, true, false, 4, false},
    };
    // Baseline with the same geometry but no shadows. Each point is later compared with its own
    // open value, so differences in shading between the points do not matter.
    sun->shadows = Light::Shadows::None;
    render(2);
    std::vector<int> open;
    for (const Vector3& g : ground) {
        open.push_back(atWorld(g).luminance());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sun->shadows = c.lightShadows ? Light::Shadows::Soft : Light::Shadows::None;
        parts_.cube->castShadows = c.casts;
        GlRenderer::Quality q = full;
        q.shadows = c.quality;
        q.shadowTaps = c.taps;
        renderer.setQuality(q);
        render(2);
        int darker = 0;
        for (size_t i = 0; i < ground.size(); ++i) {
            const int l = atWorld(ground[i]).luminance();
            // A point counts as shadowed below 80 percent of its open luminance. When a switch is
            // off the rule is stricter: all twelve points must stay within 2 levels of the
            // baseline.
            darker += l < open[i] * 0.8 ? 1 : 0;
            if (!c.shadowed) {
                EXPECT_NEAR(l, open[i], 2);
            }
        }
        if (c.shadowed) {
            save("gl_shadow.png");
            EXPECT_GE(darker, 2);
        }
    }
    renderer.setQuality(full);
}

// Variants the game does not use today still have to compile: a quality step or a scene's
// fog mode picks them later, on a frame that has no time for a surprise.
TEST_F(GlRenderTest, EveryMeshShaderVariantBuilds) {
    // A program set of its own, apart from the renderer's, so that built() counts just the
    // variants requested here. It still needs the GL context that the suite opened.
    GlMeshPrograms programs;
    for (bool lit : {false, true}) {
        for (bool textured : {false, true}) {
            for (int taps : {0, 1, 4, 9}) {
                for (int fog = 0; fog < 4; ++fog) {
                    EXPECT_NE(programs.get({lit, textured, taps, fog}), nullptr)
                        << "lit " << lit << " textured " << textured << " taps " << taps << " fog "
                        << fog;
                }
            }
        }
    }
    // The loops ask for 2 x 2 x 4 x 4 = 64 keys. If kVariants changes and the loops do not, this
    // check fails and shows that a combination goes untested.
    EXPECT_EQ(programs.built(), GlMeshPrograms::kVariants);
    programs.release();
}

// A solid box over the whole view leaves no sky to draw; where the sky shows past it, it is
// drawn. Either way the pixels are those of the frame that draws the sky behind everything.
TEST_F(GlRenderTest, SkyIsLeftOutOnlyBehindABoxCoveringTheView) {
    struct Case {
        const char* what;
        Vector3 lookAt;
        bool skyShows;
    };
    // From the camera at {0, 3.5, -7} the second target is 6.5 down and 2 ahead, about 73 degrees
    // below the horizon, so the ground fills the view.
    const Case cases[] = {
        {"over the ground to the sky", {0.0f, 0.6f, 0.0f}, true},
        {"down onto the ground", {0.0f, -3.0f, -5.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(kNight);
        parts_.sparks->sceneObject().setActive(false);  // the one thing that moves
        parts_.camera->transform().lookAt(c.lookAt);
        parts_.groundMesh->solidBox = false;
        render(2);
        // A copy is needed because the next render overwrites pixels_. This is the reference
        // frame, drawn with the ground not marked as a solid box.
        const std::vector<uint8_t> drawn = pixels_;
        parts_.groundMesh->solidBox = true;
        render(2);
        EXPECT_EQ(app_->renderer().stats().skyDrawn, c.skyShows);
        int differ = 0;
        for (size_t i = 0; i < pixels_.size(); ++i) {
            // Compares byte by byte. The uint8_t values are promoted to int before the
            // subtraction, so a negative difference does not wrap round.
            differ += std::abs(pixels_[i] - drawn[i]) > 2 ? 1 : 0;
        }
        EXPECT_EQ(differ, 0);
    }
}

// A scene's first frame builds every mesh program it can use, so neither the night's faint
// shadows nor a quality step down compiles one in the middle of play.
TEST_F(GlRenderTest, FirstFrameBuildsTheShadersLaterFramesUse) {
    load(kDay);
    for (Light* light : RenderRegistry::lights()) {
        light->shadows = Light::Shadows::Soft;
    }
    GlRenderer& renderer = app_->renderer();
    const GlRenderer::Quality full = renderer.quality();
    // Set after load, because buildScene resets RenderSettings. The first frame with this mode is
    // the one expected to build shaders; programs built by the variant test belong to a separate
    // object and do not count here.
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Exponential;  // a mode no test used yet
    render(1);
    EXPECT_GT(renderer.stats().shaderBuilds, 0) << "a new fog mode builds its variants";
    struct Step {
        const char* what;
        float shadowStrength;
        bool shadows;
        int taps;
    };
    // Each step after the first departs from the full setting in one respect, so a failure names
    // the setting whose shader was not built in advance.
    const Step steps[] = {
        {"full", 1.0f, true, full.shadowTaps},
        {"faint (moonlit) shadows", 0.3f, true, full.shadowTaps},
        {"hard edges", 1.0f, true, 1},
        {"no shadows", 1.0f, false, full.shadowTaps},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        RenderSettings::shadowStrength = step.shadowStrength;
        GlRenderer::Quality q = full;
        q.shadows = step.shadows;
        q.shadowTaps = step.taps;
        renderer.setQuality(q);
        // Frames are drawn and checked one at a time, since shaderBuilds does not add up over
        // frames: a build in the first would be missed by looking only after the third.
        for (int i = 0; i < 3; ++i) {
            render(1);
            EXPECT_EQ(renderer.stats().shaderBuilds, 0);
        }
    }
    // The quality and RenderSettings both live on past this test, so both are put back for the
    // ones that follow.
    renderer.setQuality(full);
    RenderSettings::reset();
}

// Renderers sharing a mesh and a material go in one instanced call: a hundred equal boxes
// cost about what one does.
TEST_F(GlRenderTest, EqualRenderersShareOneDrawCall) {
    load(kDay);
    render(1);
    // The call count of the scene as built, taken before the copies exist, which makes the limit
    // below independent of how many calls the rest of the scene needs.
    const int before = app_->renderer().stats().drawCalls;
    Scene& s = app_->engine().scene();
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = s.createObject("Copy");
        o.transform().setPosition({-5.0f + 0.1f * static_cast<float>(i), 0.2f, 6.0f});
        o.transform().setLocalScale({0.1f, 0.4f, 0.1f});
        // Sharing the cube's mesh and material is what allows the copies to be grouped; their
        // positions and scale may differ. One extra call is allowed, where separate drawing would
        // add a hundred.
        o.addComponent<MeshFilter>().mesh = parts_.cubeMesh;
        o.addComponent<MeshRenderer>().setSharedMaterial(parts_.cube->sharedMaterial());
    }
    render(2);
    EXPECT_LE(app_->renderer().stats().drawCalls, before + 1);
}

TEST_F(GlRenderTest, WarmFramesDrawWithoutHeapAllocation) {
    load(kDay);
    // One draw before counting starts, so that buffers which grow on first use are not counted.
    // draw is called directly rather than through frame, which limits the measurement to the
    // renderer.
    app_->renderer().draw();
    const uint64_t before = testsupport::heapAllocations();
    for (int i = 0; i < 20; ++i) {
        app_->renderer().draw();
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
}

TEST(TextLayoutTest, ReadsUtf8RichTextAndAlignment) {
    TextLayout layout(bakedFont());
    std::vector<TextLayout::Quad> quads;
    const Rect area{100.0f, 100.0f, 400.0f, 100.0f};
    layout.layout("1<color=#FF0000>2</color><size=20>3</size> 伏", true, 40.0f, 1.0f,
                  Color::white(), Label::Alignment::UpperLeft, area, quads);
    // The four quads are 1, 2, 3 and 伏 in text order. The indices below rely on this, so a wrong
    // count ends the test before they are used.
    ASSERT_EQ(quads.size(), 4u) << "tags take no glyphs, a space has no bitmap";
    EXPECT_EQ(quads[0].color, Color::white());
    EXPECT_EQ(quads[1].color, Color::red());
    EXPECT_EQ(quads[2].color, Color::white());
    EXPECT_LT(quads[2].screen.height, quads[0].screen.height * 0.7f) << "<size=20>";
    // Quads carry the distance field's margin around the ink.
    const float margin = bakedFont().distanceRange * 40.0f / bakedFont().pixelSize + 1.0f;
    // The margin is the baked distance range scaled from the font's pixel size to 40, plus one
    // pixel for rounding. A quad may reach that far outside the area even when its ink starts at
    // the edge.
    EXPECT_GE(quads[0].screen.x, area.x - margin);
    EXPECT_LE(quads[0].screen.yMax(), area.yMax() + margin);

    // Unknown tags and plain text mode show the markup as written.
    quads.clear();
    layout.layout("<q>", true, 40.0f, 1.0f, Color::white(), Label::Alignment::UpperLeft, area,
                  quads);
    // One quad each for '<', 'q' and '>'.
    EXPECT_EQ(quads.size(), 3u);

    struct Case {
        Label::Alignment alignment;
        // -1 and -2 are markers rather than positions: they select the left edge and right edge
        // checks below. They cannot clash with the real centre, which is 100 + 400 / 2 = 300.
        float expectedCenterX;
    };
    const Case cases[] = {{Label::Alignment::MiddleLeft, -1.0f},
                          {Label::Alignment::MiddleCenter, area.center().x},
                          {Label::Alignment::MiddleRight, -2.0f}};
    const float width = layout.lineWidth("888", 40.0f);
    for (const Case& c : cases) {
        quads.clear();
        layout.layout("888", false, 40.0f, 1.0f, Color::white(), c.alignment, area, quads);
        ASSERT_EQ(quads.size(), 3u);
        const float left = quads.front().screen.x;
        const float right = quads.back().screen.xMax();
        if (c.expectedCenterX == -1.0f) {
            EXPECT_NEAR(left, area.x, margin);
        } else if (c.expectedCenterX == -2.0f) {
            EXPECT_NEAR(right, area.xMax(), margin);
        } else {
            EXPECT_NEAR((left + right) * 0.5f, c.expectedCenterX, 2.0f);
        }
        // The quads may exceed the measured line width by one margin at each end, and no more.
        EXPECT_LE(right - left, width + 2.0f * margin);
    }
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // The three bytes E7 A7 92 carry 7, 0x27 and 0x12, which combine to 0x79D2. Broken input costs
    // one replacement character per byte, so the sequence cut off after two bytes gives two.
    const Case cases[] = {
        {"A伏", {'A', 0x4F0F}},
        {"\xE7\xA7\x92", {0x79D2}},
        {"\xE7\xA7", {0xFFFD, 0xFFFD}},  // cut off
        {"\x80z", {0xFFFD, 'z'}},        // stray continuation byte
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        size_t i = 0;
        uint32_t cp = 0;
        // nextCodepoint moves i forward and returns false at the end of the text. It has to
        // advance on broken bytes too, or this loop would not end.
        while (TextLayout::nextCodepoint(c.text, i, cp)) {
            got.push_back(cp);
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
    TextLayout layout(bakedFont());
    EXPECT_NE(layout.glyph(0x79D2), nullptr) << "秒 is baked";
    EXPECT_NE(layout.glyph(0x4F0F), nullptr) << "伏 is baked";
}

}  // namespace

namespace {

// Runs after the renderer suite has closed its window: one app (and engine) at a time.
TEST(GlfwAppTest, ScreenshotModeDrawsItsFramesWritesThePngAndEnds) {
    const std::string path = std::string(SUNWIRE_GL_TEST_OUTPUT) + "/gl_screenshot.png";
    // Removes the picture of an earlier run, so that a file found at the end must have been
    // written by this one.
    std::remove(path.c_str());
    GlfwApp::Options options;
    options.width = 90;
    options.height = 160;
    options.screenshotPath = path;
    options.screenshotFrames = 4;
    GlfwApp app(options);
    ASSERT_TRUE(app.init());
    // Clears the render settings that earlier tests may have left behind. The scene is otherwise
    // empty, which is enough because only timing and output are checked.
    app.engine().registerScene(0, [](Scene&) { RenderSettings::reset(); });
    app.engine().loadSceneNow(0);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.framesDrawn(), 4u);
    EXPECT_EQ(Time::frameCount(), 4u);
    EXPECT_NEAR(Time::time(), 4.0 / 60.0, 1e-4) << "fixed 1/60 s frames";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    // A PNG starts with an eight-byte signature whose second to fourth bytes are the letters PNG.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
}

}  // namespace
