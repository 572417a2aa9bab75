#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialOverrides.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {
// Render queues above this are transparent and sort far to near; opaque ones (2000) and
// blended ones (3000) sit on either side.
constexpr int kTransparentQueueStart = 2500;
// Frames between sweeps of the GPU caches, and how long an unused copy survives.
constexpr uint64_t kCollectInterval = 120;
constexpr uint64_t kIdleFrames = 600;
// Per instance: model matrix (16), normal matrix columns with the receive flag (12), colour
// (4), emission (4).
constexpr int kInstanceFloats = 36;
constexpr size_t kInstanceStride = GlMeshCache::kInstanceStride;
static_assert(kInstanceStride == kInstanceFloats * sizeof(float));
// Shadow lookups move this many map texels out along the surface normal.
constexpr float kNormalOffsetTexels = 2.0f;
// Frames one shadow map serves.
constexpr uint64_t kShadowRefreshFrames = 2;
// The glow is spread anew when the first camera moved this far (world units) or turned
// this much (cosine of 3 degrees) since the last spread, so a cut never shows stale glow.
constexpr float kGlowViewMove = 0.6f;
constexpr float kGlowViewTurnCosine = 0.99863f;
// Below this strength (the moon's) a shadow's soft edge does not show, and four filtered
// taps a pixel are the dearest part of a night frame: one tap (a 2 x 2 comparison) does.
constexpr float kFaintShadow = 0.5f;
// ... and a faint shadow trailing its caster by a frame more does not show either.
constexpr uint64_t kFaintShadowRefreshFrames = 3;
// A lost or wedged context must not hang the loop: a paced frame waits at most this long.
constexpr uint64_t kFenceWaitNanoseconds = 2'000'000'000;

// Every lit pixel pays for each light in the list, so a light that gives no light (the sun by
// night, the moon by day, a fill light faded out) or lights no layer is left out of it.
bool reachesAnything(const Light& light) {
    const Color c = light.finalColor();
    return light.cullingMask != 0 && c.r + c.g + c.b > 1e-4f;
}

// The mesh shaders' FOG switch for the scene's settings.
int sceneFogMode() {
    if (!RenderSettings::fog) {
        return 0;
    }
    switch (RenderSettings::fogMode) {
        case RenderSettings::FogMode::Linear:
            return 1;
        case RenderSettings::FogMode::Exponential:
            return 2;
        case RenderSettings::FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// With a buffer bound, the GL reads the pointer argument of attribute and index calls as a byte
// offset into that buffer, so the number only has to be dressed as a pointer.
const void* offsetOf(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

bool isUnlit(std::string_view shader) {
    // The first three names count only as prefixes, while "Particles" counts anywhere in the
    // shader's name.
    return shader.starts_with("Unlit") || shader.starts_with("UI") ||
           shader.starts_with("Sprites") || shader.find("Particles") != std::string_view::npos;
}

bool layerVisible(uint32_t mask, const Component& component) {
    const int layer = component.sceneObject().layer();
    // A layer outside 0..31 has no bit in the mask and is drawn by every camera; testing that
    // first also keeps the shift within the width of the mask.
    return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

void setColor4(int location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void setColor3(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// True when the box (local bounds under model) lies wholly outside one side of the clip
// volume of viewProjection: then nothing of it can show. Conservative: a box across a corner
// of the volume counts as inside.
bool outsideClip(const Matrix4x4& viewProjection, const Matrix4x4& model, const Bounds& local) {
    // Works in clip space before the divide by w, so corners behind the camera, where w is
    // negative, need no special case.
    const Matrix4x4 m = viewProjection * model;
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    float clip[8][4];
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick low or high per axis: corner 5 (binary 101) is hi.x, lo.y,
        // hi.z.
        const float x = (corner & 1) != 0 ? hi.x : lo.x;
        const float y = (corner & 2) != 0 ? hi.y : lo.y;
        const float z = (corner & 4) != 0 ? hi.z : lo.z;
        for (int row = 0; row < 4; ++row) {
            clip[corner][row] =
                m.at(row, 0) * x + m.at(row, 1) * y + m.at(row, 2) * z + m.at(row, 3);
        }
    }
    // Each side of the volume: -w <= x, y, z <= w.
    for (int side = 0; side < 6; ++side) {
        // Even sides test the positive limit and odd ones the negative: side 3 gives axis 1 and
        // sign -1, so it asks whether -y > w, that is y < -w. All eight corners must fail the same
        // side; corners that fail different sides prove nothing, as the box may still span the
        // volume.
        const int axis = side / 2;
        const float sign = (side % 2) == 0 ? 1.0f : -1.0f;
        bool allOut = true;
        for (int corner = 0; corner < 8 && allOut; ++corner) {
            allOut = sign * clip[corner][axis] > clip[corner][3];
        }
        if (allOut) {
            return true;
        }
    }
    return false;
}

// Whether the segment from a to b (local space) meets the box.
bool segmentMeetsBox(Vector3 a, Vector3 b, const Bounds& box) {
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    for (int axis = 0; axis < 3; ++axis) {
        const float from = (&a.x)[axis];
        const float step = (&b.x)[axis] - from;
        const float low = (&lo.x)[axis];
        const float high = (&hi.x)[axis];
        if (std::fabs(step) < 1e-12f) {
            if (from < low || from > high) {
                return false;
            }
            continue;
        }
        float t0 = (low - from) / step;
        float t1 = (high - from) / step;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// The length of the box's diagonal once under model (its axes' scales, not its turn).
float worldDiagonal(const Matrix4x4& model, const Bounds& local) {
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column{model.at(0, axis), model.at(1, axis), model.at(2, axis)};
        const float side = column.magnitude() * 2.0f * (&local.extents.x)[axis];
        sum += side * side;
    }
    return std::sqrt(sum);
}

// Picks the override of id (as kind) when the renderer has one, else nullptr.
const MaterialProperty* overridden(const MaterialOverrides& o, int id,
                                   MaterialProperty::Kind kind) {
    return o.isEmpty() ? nullptr : o.find(id, kind);
}
}  // namespace

// Property names are turned into ids once here, so collect() compares integers for each item
// instead of strings. The reserves only spare early growth; larger scenes let the vectors grow.
GlRenderer::GlRenderer()
    : idColor_(ShaderNames::id("_Color")),
      idMainTex_(ShaderNames::id("_MainTex")),
      idEmissionColor_(ShaderNames::id("_EmissionColor")),
      idEmission_(ShaderNames::id("_EMISSION")),
      idTop_(ShaderNames::id("_Top")),
      idBottom_(ShaderNames::id("_Bottom")) {
    cameras_.reserve(8);
    items_.reserve(1024);
    transforms_.reserve(1024);
    casters_.reserve(1024);
    batches_.reserve(1024);
    shadowBatches_.reserve(1024);
    instances_.reserve(2048 * kInstanceFloats);
    dynamic_.reserve(4096);
}

GlRenderer::~GlRenderer() {
    release();
}

bool GlRenderer::buildSky(SkyProgram& sky, bool night, bool lightsOnly) {
    const std::string source = std::string("#version 300 es\n#define NIGHT ") +
                               (night ? "1\n" : "0\n") + "#define LIGHTS_ONLY " +
                               (lightsOnly ? "1\n" : "0\n") + GlShaderSources::kSkyFragmentHead +
                               GlShaderSources::kGrade + GlShaderSources::kSkyFragmentBody;
    const char* name = lightsOnly ? "sky (stars and moon)" : night ? "sky (night)" : "sky";
    if (!sky.program.build(GlShaderSources::kSkyVertex, source.c_str(), name)) {
        return false;
    }
    const GlProgram& p = sky.program;
    sky.top = p.uniform("uTop");
    sky.bottom = p.uniform("uBottom");
    sky.inverseViewProjection = p.uniform("uInverseViewProjection");
    sky.night = p.uniform("uNight");
    sky.moon = p.uniform("uMoon");
    sky.nightColor = p.uniform("uNightColor");
    sky.tone = p.uniform("uTone");
    sky.grade = p.uniform("uGrade");
    return true;
}

bool GlRenderer::init() {
    release();
    GlState::forget();
    bool ok = meshPrograms_.init();
    ok = buildSky(daySky_, false, false) && ok;
    ok = buildSky(nightSky_, true, false) && ok;
    ok = buildSky(skyLights_, true, true) && ok;
    ok = particleProgram_.build(GlShaderSources::kParticleVertex,
                                GlShaderSources::kParticleFragment, "particle") &&
         ok;
    ok = shadowProgram_.build(GlShaderSources::kShadowVertex, GlShaderSources::kShadowFragment,
                              "shadow") &&
         ok;
    ok = ui_.init() && ok;
    if (!ok) {
        return false;
    }
    // Without the glow pass the game still draws, only without glow.
    postReady_ = post_.init();
    shadowViewProjection_ = shadowProgram_.uniform("uViewProjection");
    particleViewProjection_ = particleProgram_.uniform("uViewProjection");
    particleColor_ = particleProgram_.uniform("uColor");
    particleMainTex_ = particleProgram_.uniform("uMainTex");
    particleRound_ = particleProgram_.uniform("uRound");

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &instanceVbo_);
    GlState::bindVertexArray(dynamicVao_);
    GlState::bindArrayBuffer(dynamicVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(LineVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(LineVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(LineVertex, r)));
    textures_.white();
    ready_ = true;
    return true;
}

void GlRenderer::release() {
    if (!ready_ && emptyVao_ == 0 && meshPrograms_.built() == 0) {
        return;
    }
    meshes_.release();
    textures_.release();
    ui_.release();
    shadowMap_.release();
    post_.release();
    meshPrograms_.release();
    meshVariant_ = nullptr;
    preparedFog_ = preparedTaps_ = -1;
    daySky_.program.release();
    nightSky_.program.release();
    skyLights_.program.release();
    particleProgram_.release();
    shadowProgram_.release();
    if (emptyVao_ != 0) {
        glDeleteVertexArrays(1, &emptyVao_);
        glDeleteVertexArrays(1, &dynamicVao_);
        glDeleteBuffers(1, &dynamicVbo_);
        glDeleteBuffers(1, &instanceVbo_);
        GlState::forget();
        emptyVao_ = dynamicVao_ = dynamicVbo_ = instanceVbo_ = 0;
        dynamicCapacity_ = 0;
        instanceCapacity_ = 0;
    }
    shadowMapLight_ = nullptr;
    dropFrameFence();
    ready_ = false;
    postReady_ = false;
}

void GlRenderer::draw() {
    if (!ready_) {
        return;
    }
    ++frameNumber_;
    stats_ = {};
    const uint64_t compiles = meshPrograms_.compiles();
    prepareShaders();
    meshes_.resetCounters();
    textures_.resetCounters();
    const int width = Screen::width();
    const int height = Screen::height();
    shadowsDrawn_ = false;
    glowSpread_ = false;
    // A frame gets the glow pass when the one before had something glowing in it: by day
    // with nothing lit it costs nothing.
    glowDrawn_ = glowNextFrame();
    glowSeen_ = false;

    cameras_.clear();
    for (Camera* camera : RenderRegistry::cameras()) {
        cameras_.push_back(camera);
    }
    // Insertion sort: stable, so equal depths keep the order they became active in.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        Camera* c = cameras_[i];
        size_t j = i;
        while (j > 0 && cameras_[j - 1]->depth > c->depth) {
            cameras_[j] = cameras_[j - 1];
            --j;
        }
        cameras_[j] = c;
    }
    if (cameras_.empty()) {
        GlState::bindFramebuffer(framebuffer_);
        GlState::viewport(0, 0, width, height);
        GlState::enable(GL_SCISSOR_TEST, false);
        const Material& sky = *RenderSettings::skybox();
        frame_.inverseViewProjection = Matrix4x4{};
        drawSky(sky.getColor(idTop_, RenderSettings::kDefaultSkyTop),
                sky.getColor(idBottom_, RenderSettings::kDefaultSkyBottom), false, false);
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        drawCamera(*cameras_[i], i == 0, width, height);
    }
    DebugOverlay::clear();
    stats_.cameras = static_cast<int>(cameras_.size());
    if (glowDrawn_) {
        const int calls =
            post_.apply(framebuffer_, width, height, RenderSettings::bloomStrength, frameNumber_);
        if (glowSpread_) {
            glowView_ = view_;
        }
        glowDrawn_ = calls > 0;
        stats_.drawCalls += calls;
    }
    glowWanted_ = glowSeen_;

    GlState::bindFramebuffer(framebuffer_);
    GlState::enable(GL_SCISSOR_TEST, false);
    GlState::viewport(0, 0, width, height);
    if (Engine* engine = Engine::current()) {
        ui_.draw(engine->scene(), width, height, textures_, frameNumber_);
        stats_.drawCalls += ui_.drawCalls();
    }
    stats_.shaderBuilds = static_cast<int>(meshPrograms_.compiles() - compiles);
    stats_.meshUploads = meshes_.uploadsThisFrame();
    stats_.textureUploads = textures_.uploadsThisFrame();
    if (frameNumber_ % kCollectInterval == 0) {
        meshes_.collect(frameNumber_, kIdleFrames);
        textures_.collect(frameNumber_, kIdleFrames);
    }
    pace();
}

bool GlRenderer::glowNextFrame() const {
    return glowWanted_ && postReady_ && quality_.glow && RenderSettings::bloomStrength > 0.0f;
}

void GlRenderer::pace() {
    if (!paced_) {
        return;
    }
    // Unheld, the loop queues frame after frame until something waits for the rasteriser, which
    // then waits for all of them: one frame takes the time of many. Waiting for the frame before
    // this one keeps one frame in the rasteriser while the next is prepared. Nothing in a frame
    // reads back what the rasteriser drew (the glow draws its own source), so no frame waits
    // for more than that.
    dropFrameFence();
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

void GlRenderer::dropFrameFence() {
    if (frameFence_ == nullptr) {
        return;
    }
    GLsync fence = static_cast<GLsync>(frameFence_);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNanoseconds);
    glDeleteSync(fence);
    frameFence_ = nullptr;
}

void GlRenderer::prepareShaders() {
    const int fog = sceneFogMode();
    const int taps = quality_.shadows ? quality_.shadowTaps : 0;
    if (fog == preparedFog_ && taps == preparedTaps_) {
        return;
    }
    // A lowered quality only asks for variants built already; a higher one, or a scene with
    // another fog, builds its own on this frame.
    meshPrograms_.prepare(fog, taps);
    preparedFog_ = fog;
    preparedTaps_ = taps;
}

void GlRenderer::drawCamera(const Camera& camera, bool first, int width, int height) {
    const auto px = [](float f, int size) {
        return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(size)));
    };
    const int x0 = px(camera.viewport.xMin(), width);
    const int y0 = px(camera.viewport.yMin(), height);
    const int x1 = px(camera.viewport.xMax(), width);
    const int y1 = px(camera.viewport.yMax(), height);
    if (x1 <= x0 || y1 <= y0) {
        if (first) {
            GlState::bindFramebuffer(framebuffer_);
        }
        return;
    }
    prepareFrame(camera);
    shadowPlan_ = {};
    if (first) {
        view_ = {frame_.cameraPosition, frame_.cameraForward};
        const bool jumped = (view_.position - glowView_.position).magnitude() > kGlowViewMove ||
                            Vector3::dot(view_.forward, glowView_.forward) < kGlowViewTurnCosine;
        glowSpread_ = glowDrawn_ && post_.spreadDue(frameNumber_, jumped, width, height);
        planShadowMap();
    }
    collect(camera);
    buildBatches();
    uploadInstances();
    if (first) {
        drawShadowMap();
        if (glowSpread_) {
            drawGlowSource(camera, width, height);
            // A software rasteriser makes the first draw that reads a target drawn into this
            // frame wait for all the work queued by then. Reached by the glow's composite, that
            // is the whole scene; finished here, it is the glow's few small passes.
            if (paced_) {
                glFinish();
            }
        }
        GlState::bindFramebuffer(framebuffer_);
    }
    GlState::viewport(x0, y0, x1 - x0, y1 - y0);
    GlState::enable(GL_SCISSOR_TEST, true);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    GlState::depthMask(true);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    const size_t blended = firstBlendedBatch();
    drawItems(0, blended);
    // The sky fills what the scene left clear: behind a box over the whole view, nothing.
    if (first && !skyHidden_) {
        drawCameraSky(camera);
        stats_.skyDrawn = true;
    }
    drawItems(blended, batches_.size());
    drawParticles(camera);
    drawDebugLines();
}

void GlRenderer::drawCameraSky(const Camera& camera, bool lightsOnly) {
    // A sky material without the gradient's colours shows the camera's background.
    const Material& sky = *RenderSettings::skybox();
    drawSky(sky.getColor(idTop_, camera.background), sky.getColor(idBottom_, camera.background),
            true, true, lightsOnly);
}

void GlRenderer::drawGlowSource(const Camera& camera, int width, int height) {
    if (!post_.beginSource(width, height)) {
        glowSpread_ = false;
        return;
    }
    inGlowSource_ = true;
    glowArea_.clear();
    const size_t blended = firstBlendedBatch();
    // What does not glow only hides what is behind it: depth alone, in the shadow map's
    // program, which reads nothing but the positions.
    GlState::useProgram(shadowProgram_.id());
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, frame_.viewProjection.m);
    GlState::enable(GL_DEPTH_TEST, true);
    GlState::depthFunc(GL_LEQUAL);
    GlState::colorMask(false);
    // Pushed back a little: a window drawn flush with its wall, in another program, must still
    // come out in front of it.
    GlState::enable(GL_POLYGON_OFFSET_FILL, true);
    glPolygonOffset(1.0f, 4.0f);
    for (size_t i = 0; i < blended; ++i) {
        if (!batches_[i].glows) {
            applyMaterialState(*batches_[i].item->material);
            drawInstances(batches_[i]);
        }
    }
    GlState::enable(GL_POLYGON_OFFSET_FILL, false);
    GlState::colorMask(true);
    beginMeshPass();
    for (size_t i = 0; i < batches_.size(); ++i) {
        if (i == blended && !skyHidden_) {
            drawCameraSky(camera, true);
            meshVariant_ = nullptr;
        }
        if (batches_[i].glows) {
            drawBatch(batches_[i]);
            addGlowArea(batches_[i]);
        }
    }
    if (blended == batches_.size() && !skyHidden_) {
        drawCameraSky(camera, true);
    }
    if (!skyHidden_ && RenderSettings::nightSky > 0.0f && skyLightsInView()) {
        glowArea_.coverAll();
    }
    drawParticles(camera);
    inGlowSource_ = false;
    stats_.drawCalls += post_.spread(frameNumber_, glowArea_);
}

void GlRenderer::addGlowArea(const Batch& batch) {
    const Bounds& local = batch.item->renderer->drawMesh()->bounds();
    for (uint32_t i = 0; i < batch.count; ++i) {
        Matrix4x4 model;
        const float* m = &instances_[(batch.firstInstance + i) * kInstanceFloats];
        std::copy(m, m + 16, model.m);
        glowArea_.add(frame_.viewProjection * model, local);
    }
}

bool GlRenderer::skyLightsInView() const {
    // Stars lie above the horizon and the moon's halo within 14 degrees of it (kSkyFragment):
    // with every corner's ray, and so every pixel's, at or below the horizon, a moon higher
    // than that shows neither.
    constexpr float kMoonReachSine = 0.25f;
    if (RenderSettings::moonDirection.normalized().y < kMoonReachSine) {
        return true;
    }
    for (const Vector3(&corner)[2] : viewCorners_) {
        if (corner[1].y - corner[0].y > 0.0f) {
            return true;
        }
    }
    return false;
}

void GlRenderer::drawSky(Color top, Color bottom, bool night, bool behindScene, bool lightsOnly) {
    const float nightShare = night ? std::clamp(RenderSettings::nightSky, 0.0f, 1.0f) : 0.0f;
    if (lightsOnly && nightShare <= 0.0f) {
        return;
    }
    const SkyProgram& sky = lightsOnly ? skyLights_ : nightShare > 0.0f ? nightSky_ : daySky_;
    GlState::useProgram(sky.program.id());
    setColor4(sky.top, top);
    setColor4(sky.bottom, bottom);
    glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, frame_.inverseViewProjection.m);
    glUniform1f(sky.night, nightShare);
    const Vector3 moon = RenderSettings::moonDirection;
    glUniform3f(sky.moon, moon.x, moon.y, moon.z);
    setColor3(sky.nightColor, RenderSettings::nightSkyColor);
    glUniform2f(sky.tone, RenderSettings::exposure, RenderSettings::toneMapping);
    const Color g = RenderSettings::gradeTint;
    glUniform4f(sky.grade, g.r, g.g, g.b, RenderSettings::gradeSaturation);
    // The triangle lies on the far plane: behind the scene it fills only what is still clear.
    if (behindScene) {
        GlState::enable(GL_DEPTH_TEST, true);
        GlState::depthFunc(GL_LEQUAL);
    } else {
        GlState::enable(GL_DEPTH_TEST, false);
    }
    GlState::depthMask(false);
    GlState::enable(GL_BLEND, false);
    GlState::enable(GL_CULL_FACE, false);
    GlState::bindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderer::prepareFrame(const Camera& camera) {
    Frame& f = frame_;
    f.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    f.inverseViewProjection = f.viewProjection.inverse();
    const Transform& t = camera.transform();
    f.cameraPosition = t.position();
    f.cameraForward = t.forward();
    f.cameraRight = t.right();
    f.cameraUp = t.up();

    // The shadow light: the brightest directional light that has shadows at all.
    f.shadowLight = nullptr;
    float brightest = 0.01f;
    for (const Light* light : RenderRegistry::lights()) {
        if (light->type != Light::Type::Directional || light->shadows == Light::Shadows::None) {
            continue;
        }
        const Color c = light->finalColor();
        const float luma = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
        if (luma > brightest) {
            brightest = luma;
            f.shadowLight = light;
        }
    }
    f.lightCount = 0;
    const auto addLight = [&f](const Light& light) {
        // Shaders want the direction towards the light.
        const Vector3 toLight = (-light.transform().forward()).normalized();
        const Color c = light.finalColor();
        float* d = &f.lightDirection[f.lightCount * 3];
        float* k = &f.lightColor[f.lightCount * 3];
        d[0] = toLight.x;
        d[1] = toLight.y;
        d[2] = toLight.z;
        k[0] = c.r;
        k[1] = c.g;
        k[2] = c.b;
        ++f.lightCount;
    };
    if (f.shadowLight != nullptr) {
        addLight(*f.shadowLight);
    }
    for (const Light* light : RenderRegistry::lights()) {
        if (light->type != Light::Type::Directional || f.lightCount == 3 ||
            light == f.shadowLight || !reachesAnything(*light)) {
            continue;
        }
        addLight(*light);
    }

    switch (RenderSettings::ambientMode) {
        case RenderSettings::AmbientMode::Skybox: {
            const Material& sky = *RenderSettings::skybox();
            const float k = RenderSettings::ambientIntensity;
            const Color top = sky.getColor(idTop_, RenderSettings::kDefaultSkyTop);
            const Color bottom = sky.getColor(idBottom_, RenderSettings::kDefaultSkyBottom);
            // The ground bounces less than the horizon gives.
            f.ambientSky = top * k;
            f.ambientEquator = bottom * k;
            f.ambientGround = bottom * (0.5f * k);
            break;
        }
        case RenderSettings::AmbientMode::Trilight:
            f.ambientSky = RenderSettings::ambientLight;
            f.ambientEquator = RenderSettings::ambientEquatorColor;
            f.ambientGround = RenderSettings::ambientGroundColor;
            break;
        case RenderSettings::AmbientMode::Hemisphere:
            // Halfway at the horizon makes the trilight blend one straight sky-to-ground mix.
            f.ambientSky = RenderSettings::ambientLight;
            f.ambientGround = RenderSettings::ambientGroundColor;
            f.ambientEquator = Color::lerp(f.ambientGround, f.ambientSky, 0.5f);
            break;
        case RenderSettings::AmbientMode::Flat:
        case RenderSettings::AmbientMode::Custom:
            f.ambientSky = f.ambientEquator = f.ambientGround = RenderSettings::ambientLight;
            break;
    }

    f.fog[0] = static_cast<float>(sceneFogMode());
    f.fog[1] = RenderSettings::fogStartDistance;
    f.fog[2] = RenderSettings::fogEndDistance;
    f.fog[3] = RenderSettings::fogDensity;
}

bool GlRenderer::coversView(const Renderer& r, const Matrix4x4& inverse,
                            const Bounds& local) const {
    if (r.materialCount() == 0) {
        return false;
    }
    for (size_t s = 0; s < r.materialCount(); ++s) {
        const Material* m = r.sharedMaterials()[s].get();
        if (m == nullptr || m->blendMode() != Material::BlendMode::Opaque || !m->depthWrite() ||
            m->renderQueue() > kTransparentQueueStart) {
            return false;
        }
    }
    // The view's rays between the near and the far plane that meet a convex box fill a convex
    // part of the screen: when the four corners' rays meet it, every pixel's does.
    for (const Vector3(&corner)[2] : viewCorners_) {
        if (!segmentMeetsBox(inverse.multiplyPoint(corner[0]), inverse.multiplyPoint(corner[1]),
                             local)) {
            return false;
        }
    }
    return true;
}

void GlRenderer::collect(const Camera& camera) {
    items_.clear();
    transforms_.clear();
    skyHidden_ = false;
    for (int c = 0; c < 4; ++c) {
        const float x = (c & 1) != 0 ? 1.0f : -1.0f;
        const float y = (c & 2) != 0 ? 1.0f : -1.0f;
        viewCorners_[c][0] = frame_.inverseViewProjection.multiplyPoint({x, y, -1.0f});
        viewCorners_[c][1] = frame_.inverseViewProjection.multiplyPoint({x, y, 1.0f});
    }
    // The box of the shadow map this camera samples: drawn anew for it, or the one kept (or
    // drawn for the first camera).
    const Matrix4x4* receiverBox = shadowPlan_.redraw ? &shadowPlan_.viewProjection
                                   : shadowPlan_.reuse || shadowsDrawn_ ? &shadowMatrix_
                                                                        : nullptr;
    const Color noEmissionColor{-1.0f, -1.0f, -1.0f, -1.0f};
    for (const Renderer* r : RenderRegistry::renderers()) {
        if (!layerVisible(camera.cullingMask, *r)) {
            continue;
        }
        const Mesh* mesh = r->drawMesh();
        if (mesh == nullptr || mesh->vertexCount() == 0 || mesh->subMeshes.empty() ||
            r->materialCount() == 0) {
            continue;
        }
        DrawTransform t;
        t.model = r->localToWorld();
        // Off screen and, when the shadow map is redrawn this frame, outside the light's box
        // too: the renderer costs nothing this frame.
        const bool seen = !outsideClip(frame_.viewProjection, t.model, mesh->bounds());
        const bool castsHere = shadowPlan_.redraw && r->castShadows &&
                               !outsideClip(shadowPlan_.viewProjection, t.model, mesh->bounds());
        if (!seen && !castsHere) {
            ++stats_.culled;
            continue;
        }
        GlMeshCache::Entry& entry = meshes_.get(*mesh, frameNumber_);
        // Normals go through the inverse transpose, which stays right under non-uniform scale.
        const Matrix4x4 inverse = t.model.inverse();
        if (seen && !skyHidden_ && mesh->solidBox && coversView(*r, inverse, mesh->bounds())) {
            skyHidden_ = true;
        }
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row) {
                t.normal[c * 3 + row] = inverse.at(c, row);
            }
        }
        const Matrix4x4& m = t.model;
        const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                          m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                          m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
        t.mirrored = det < 0.0f;
        // Outside the shadow map's box nothing is shadowed: such a renderer takes no taps.
        t.receives = r->receiveShadows && receiverBox != nullptr &&
                     !outsideClip(*receiverBox, t.model, mesh->bounds());
        t.mesh = &entry;
        const auto transformIndex = static_cast<uint32_t>(transforms_.size());
        transforms_.push_back(t);
        const float depth =
            Vector3::dot(m.position() - frame_.cameraPosition, frame_.cameraForward);
        const float size = worldDiagonal(m, mesh->bounds());
        const MaterialOverrides& o = r->overrides();
        const MaterialProperty* colorOverride =
            overridden(o, idColor_, MaterialProperty::Kind::Color);
        const MaterialProperty* texOverride =
            overridden(o, idMainTex_, MaterialProperty::Kind::Texture);
        const MaterialProperty* emissionOverride =
            overridden(o, idEmissionColor_, MaterialProperty::Kind::Color);
        const size_t slots = std::min(entry.ranges.size(), r->materialCount());
        for (size_t s = 0; s < slots; ++s) {
            const Material* material = r->sharedMaterials()[s].get();
            if (material == nullptr || entry.ranges[s].count == 0) {
                continue;
            }
            Item item{};
            item.renderer = r;
            item.material = material;
            item.transform = transformIndex;
            item.subMesh = static_cast<uint32_t>(s);
            item.texture = textures_.get(
                texOverride != nullptr ? texOverride->texture : material->mainTexture(),
                frameNumber_);
            item.queue = material->renderQueue();
            item.sortingOrder = r->sortingOrder;
            item.depth = depth;
            item.size = size;
            item.order = static_cast<uint32_t>(items_.size());
            item.color = colorOverride != nullptr ? colorOverride->color : material->color();
            item.emission = Color::black();
            for (int keyword : material->keywords()) {
                if (keyword == idEmission_) {
                    item.emission = emissionOverride != nullptr
                                        ? emissionOverride->color
                                        : material->getColor(idEmissionColor_, Color::black());
                    break;
                }
            }
            item.lit = !isUnlit(material->shader());
            // Unlit materials that name an emission colour are lights themselves (lit
            // windows, lamp glows, running lights): all of their colour glows.
            item.glowColor =
                !item.lit && material->getColor(idEmissionColor_, noEmissionColor).r >= 0.0f;
            item.seen = seen;
            item.casts = castsHere && item.lit &&
                         material->blendMode() == Material::BlendMode::Opaque &&
                         item.queue <= kTransparentQueueStart;
            items_.push_back(item);
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.queue > kTransparentQueueStart) {
            if (a.depth != b.depth) {
                return a.depth > b.depth;
            }
            return a.order < b.order;
        }
        // Opaque: equal material, mesh and texture side by side so they share a call.
        if (a.material != b.material) {
            return a.material < b.material;
        }
        if (a.subMesh != b.subMesh) {
            return a.subMesh < b.subMesh;
        }
        if (a.texture != b.texture) {
            return a.texture < b.texture;
        }
        if (a.depth != b.depth) {
            return a.depth < b.depth;
        }
        return a.order < b.order;
    });
}

// Appends exactly 36 floats, 16 for the model matrix and 20 for the tail. buildBatches() divides
// by that size to find an instance's index, and setInstancePointers() reads the same layout as
// nine groups of four, so the three must change together.
void GlRenderer::writeInstance(const Item& item) {
    const DrawTransform& t = transforms_[item.transform];
    const float* n = t.normal;
    const Color& c = item.color;
    const Color& e = item.emission;
    const float receive = t.receives ? 1.0f : 0.0f;
    // Each normal column is padded to four floats; the first pad carries the receive flag and the
    // others are 0.
    const float tail[20] = {n[0], n[1], n[2], receive, n[3], n[4], n[5], 0.0f, n[6], n[7],
                            n[8], 0.0f, c.r,  c.g,     c.b,  c.a,  e.r,  e.g,  e.b,  0.0f};
    instances_.insert(instances_.end(), t.model.m, t.model.m + 16);
    instances_.insert(instances_.end(), tail, tail + 20);
}

void GlRenderer::buildBatches() {
    instances_.clear();
    batches_.clear();
    shadowBatches_.clear();
    casters_.clear();
    const auto sameDraw = [this](const Item& a, const Item& b) {
        const DrawTransform& ta = transforms_[a.transform];
        const DrawTransform& tb = transforms_[b.transform];
        return a.material == b.material && ta.mesh == tb.mesh && a.subMesh == b.subMesh &&
               a.texture == b.texture && ta.mirrored == tb.mirrored && ta.receives == tb.receives;
    };
    for (const Item& item : items_) {
        if (item.casts) {
            casters_.push_back(&item);
        }
        if (!item.seen) {
            continue;
        }
        const auto at = static_cast<uint32_t>(instances_.size() / kInstanceFloats);
        const bool emits =
            item.emission.r + item.emission.g + item.emission.b > 0.0f || item.glowColor;
        // What adds onto the frame brightens it, and so the glow, whatever its colour.
        const bool glows = emits || item.material->blendMode() == Material::BlendMode::Additive;
        if (!batches_.empty() && sameDraw(*batches_.back().item, item)) {
            Batch& b = batches_.back();
            ++b.count;
            b.glows = b.glows || glows;
            b.size = std::max(b.size, item.size);
        } else {
            batches_.push_back({&item, at, 1, glows, item.size});
        }
        writeInstance(item);
        glowSeen_ = glowSeen_ || emits;
    }
    orderOpaqueBatches();
    if (!shadowPlan_.redraw) {
        return;
    }
    // Casters only need the mesh (and its winding): group them by it, whatever their materials.
    std::sort(casters_.begin(), casters_.end(), [this](const Item* a, const Item* b) {
        const DrawTransform& ta = transforms_[a->transform];
        const DrawTransform& tb = transforms_[b->transform];
        if (ta.mesh != tb.mesh) {
            return ta.mesh < tb.mesh;
        }
        if (a->subMesh != b->subMesh) {
            return a->subMesh < b->subMesh;
        }
        return ta.mirrored < tb.mirrored;
    });
    for (const Item* item : casters_) {
        const auto at = static_cast<uint32_t>(instances_.size() / kInstanceFloats);
        const Batch& last = shadowBatches_.empty() ? Batch{} : shadowBatches_.back();
        const DrawTransform& t = transforms_[item->transform];
        if (last.item != nullptr && transforms_[last.item->transform].mesh == t.mesh &&
            last.item->subMesh == item->subMesh &&
            transforms_[last.item->transform].mirrored == t.mirrored) {
            ++shadowBatches_.back().count;
        } else {
            shadowBatches_.push_back({item, at, 1, false, 0.0f});
        }
        writeInstance(*item);
    }
}

void GlRenderer::orderOpaqueBatches() {
    // Small things first, the ground and the roads they stand on last: the depth test then
    // turns away the hidden part of the big ones before it is shaded, instead of the small
    // ones shading over pixels already paid for. Queue and sorting order still come first.
    const auto opaqueEnd = batches_.begin() + static_cast<std::ptrdiff_t>(firstBlendedBatch());
    // (std::sort with a full order: a stable sort would allocate every frame.)
    std::sort(batches_.begin(), opaqueEnd, [](const Batch& a, const Batch& b) {
        if (a.item->queue != b.item->queue) {
            return a.item->queue < b.item->queue;
        }
        if (a.item->sortingOrder != b.item->sortingOrder) {
            return a.item->sortingOrder < b.item->sortingOrder;
        }
        if (a.size != b.size) {
            return a.size < b.size;
        }
        return a.firstInstance < b.firstInstance;
    });
}

void GlRenderer::uploadInstances() {
    if (instances_.empty()) {
        return;
    }
    GlState::bindArrayBuffer(instanceVbo_);
    if (instances_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances_.capacity(), instances_.size());
    }
    // Orphaned each time, as the dynamic buffer: the driver need not wait for last frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                    instances_.data());
}

// Decides whether this frame redraws the shadow map, reuses the old one or has no shadows, in
// which case both flags stay false. It draws nothing, but collect() needs the answer to keep
// off-screen casters.
void GlRenderer::planShadowMap() {
    shadowPlan_.redraw = false;
    shadowPlan_.reuse = false;
    if (!quality_.shadows || !RenderSettings::shadows || frame_.shadowLight == nullptr) {
        return;
    }
    // The map (with the matrix it was drawn with) serves a few frames: the light turns
    // slowly, and only moving casters' shadows trail by a frame.
    const uint64_t serves = RenderSettings::shadowStrength < kFaintShadow
                                ? kFaintShadowRefreshFrames
                                : kShadowRefreshFrames;
    // A map drawn in frame 10 that serves 2 frames is reused in frame 11 and replaced in frame 12;
    // a faint one lasts through 12. Another light or another map size ends the reuse at once.
    if (shadowMapLight_ == frame_.shadowLight && shadowMap_.size() == quality_.shadowMapSize &&
        frameNumber_ - shadowFrame_ < serves) {
        shadowPlan_.reuse = true;
        return;
    }
    ShadowFit::Params params;
    params.towardLight = (-frame_.shadowLight->transform().forward()).normalized();
    params.maxDistance = RenderSettings::shadowDistance;
    params.mapSize = quality_.shadowMapSize;
    const ShadowFit::Result fit =
        ShadowFit::fit(frame_.inverseViewProjection, frame_.cameraPosition, params);
    if (!fit.valid) {
        return;
    }
    shadowPlan_.redraw = true;
    shadowPlan_.viewProjection = fit.viewProjection;
    shadowPlan_.texelSize = fit.texelSize;
}

void GlRenderer::drawShadowMap() {
    if (shadowPlan_.reuse) {
        shadowsDrawn_ = true;
        return;
    }
    if (!shadowPlan_.redraw || shadowBatches_.empty() ||
        !shadowMap_.begin(quality_.shadowMapSize)) {
        return;
    }
    shadowMatrix_ = shadowPlan_.viewProjection;
    shadowTexel_ = shadowPlan_.texelSize;
    GlState::useProgram(shadowProgram_.id());
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, shadowMatrix_.m);
    GlState::enable(GL_DEPTH_TEST, true);
    GlState::depthFunc(GL_LEQUAL);
    GlState::enable(GL_BLEND, false);
    // Faces turned from the light are hidden behind the ones turned to it (the generated props'
    // open shells, roof planes, face up into the sun), so culling them halves the fill.
    GlState::enable(GL_CULL_FACE, true);
    GlState::cullFace(GL_BACK);
    GlState::enable(GL_POLYGON_OFFSET_FILL, true);
    glPolygonOffset(2.0f, 4.0f);
    GlState::colorMask(false);
    for (const Batch& b : shadowBatches_) {
        drawInstances(b);
    }
    GlState::colorMask(true);
    GlState::enable(GL_POLYGON_OFFSET_FILL, false);
    shadowsDrawn_ = true;
    shadowFrame_ = frameNumber_;
    shadowMapLight_ = frame_.shadowLight;
}

// Relies on the sort by queue: from the first batch above 2500 on, all are blended. Without one it
// returns the batch count, which makes the second range in drawCamera() empty.
size_t GlRenderer::firstBlendedBatch() const {
    for (size_t i = 0; i < batches_.size(); ++i) {
        if (batches_[i].item->queue > kTransparentQueueStart) {
            return i;
        }
    }
    return batches_.size();
}

void GlRenderer::drawItems(size_t begin, size_t end) {
    if (begin >= end) {
        return;
    }
    GlState::enable(GL_DEPTH_TEST, true);
    GlState::depthFunc(GL_LEQUAL);
    beginMeshPass();
    for (size_t i = begin; i < end; ++i) {
        drawBatch(batches_[i]);
    }
}

void GlRenderer::beginMeshPass() {
    GlState::bindTexture(1, shadowTaps() > 0 ? shadowMap_.texture() : 0);
    ++passStamp_;
    meshVariant_ = nullptr;
    fillMeshValues();
}

int GlRenderer::shadowTaps() const {
    if (!shadowsDrawn_ || frame_.shadowLight == nullptr) {
        return 0;
    }
    // The minimum only lowers the count: a quality of 4 becomes 1, and 0 stays 0.
    return RenderSettings::shadowStrength < kFaintShadow ? std::min(quality_.shadowTaps, 1)
                                                         : quality_.shadowTaps;
}

bool GlRenderer::useMeshVariant(bool lit, bool textured, bool receives) {
    const GlMeshPrograms::Key key{lit, textured, receives ? shadowTaps() : 0,
                                  static_cast<int>(frame_.fog[0])};
    GlMeshPrograms::Variant* v = meshPrograms_.get(key);
    if (v == nullptr) {
        return false;
    }
    if (v != meshVariant_) {
        GlState::useProgram(v->program.id());
        meshVariant_ = v;
    }
    if (v->stamp != passStamp_) {
        GlMeshPrograms::send(*v, meshValues_);
        v->stamp = passStamp_;
    }
    return true;
}

void GlRenderer::fillMeshValues() {
    const Frame& f = frame_;
    GlMeshPrograms::Values& v = meshValues_;
    std::copy(f.viewProjection.m, f.viewProjection.m + 16, v.viewProjection);
    v.lightCount = f.lightCount;
    // Unused light slots stay as they were, so they never count as a change.
    std::copy(f.lightDirection, f.lightDirection + 3 * f.lightCount, v.lightDirection);
    std::copy(f.lightColor, f.lightColor + 3 * f.lightCount, v.lightColor);
    const Color ambient[3] = {f.ambientSky, f.ambientEquator, f.ambientGround};
    for (int i = 0; i < 3; ++i) {
        v.ambient[i * 3] = ambient[i].r;
        v.ambient[i * 3 + 1] = ambient[i].g;
        v.ambient[i * 3 + 2] = ambient[i].b;
    }
    v.cameraPosition[0] = f.cameraPosition.x;
    v.cameraPosition[1] = f.cameraPosition.y;
    v.cameraPosition[2] = f.cameraPosition.z;
    const Color fog = RenderSettings::fogColor;
    v.fogColor[0] = fog.r;
    v.fogColor[1] = fog.g;
    v.fogColor[2] = fog.b;
    std::copy(f.fog, f.fog + 4, v.fog);
    v.tone[0] = RenderSettings::exposure;
    v.tone[1] = RenderSettings::toneMapping;
    const Color g = RenderSettings::gradeTint;
    v.grade[0] = g.r;
    v.grade[1] = g.g;
    v.grade[2] = g.b;
    v.grade[3] = RenderSettings::gradeSaturation;
    std::copy(shadowMatrix_.m, shadowMatrix_.m + 16, v.shadowMatrix);
    v.shadow[0] = std::clamp(RenderSettings::shadowStrength, 0.0f, 1.0f);
    v.shadow[1] = shadowTexel_ * kNormalOffsetTexels;
    v.shadow[2] = 1.0f / static_cast<float>(std::max(1, quality_.shadowMapSize));
}

void GlRenderer::applyMaterialState(const Material& material) {
    switch (material.blendMode()) {
        case Material::BlendMode::Opaque:
            GlState::enable(GL_BLEND, false);
            break;
        case Material::BlendMode::AlphaBlend:
            GlState::enable(GL_BLEND, true);
            GlState::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                               GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::BlendMode::Additive:
            GlState::enable(GL_BLEND, true);
            GlState::blendFunc(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    GlState::depthMask(material.depthWrite());
    switch (material.cull()) {
        case Material::Cull::Back:
            GlState::enable(GL_CULL_FACE, true);
            GlState::cullFace(GL_BACK);
            break;
        case Material::Cull::Front:
            GlState::enable(GL_CULL_FACE, true);
            GlState::cullFace(GL_FRONT);
            break;
        case Material::Cull::Off:
            GlState::enable(GL_CULL_FACE, false);
            break;
    }
}

void GlRenderer::drawBatch(const Batch& batch) {
    const Item& item = *batch.item;
    // Outside the shadow map's box the variant without taps: no pixel of it is shadowed.
    const bool receives = transforms_[item.transform].receives;
    if (!useMeshVariant(item.lit, item.texture != textures_.white(), receives)) {
        return;
    }
    if (!inGlowSource_) {
        const GlMeshCache::Range& range = transforms_[item.transform].mesh->ranges[item.subMesh];
        stats_.triangles += static_cast<int>(range.count / 3 * batch.count);
    }
    applyMaterialState(*item.material);
    GlState::bindTexture(0, item.texture);
    drawInstances(batch);
}

void GlRenderer::drawInstances(const Batch& batch) {
    const DrawTransform& t = transforms_[batch.item->transform];
    // The world is left-handed and front faces wind clockwise; a mirroring scale flips that.
    GlState::frontFace(t.mirrored ? GL_CCW : GL_CW);
    const GlMeshCache::Range& range = t.mesh->ranges[batch.item->subMesh];
    const size_t offset = static_cast<size_t>(batch.firstInstance) * kInstanceStride;
    stats_.instancePointings += meshes_.bindWithInstances(*t.mesh, instanceVbo_, offset) ? 1 : 0;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                            offsetOf(range.first * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
}

void GlRenderer::uploadDynamic(const std::vector<LineVertex>& vertices) {
    GlState::bindVertexArray(dynamicVao_);
    GlState::bindArrayBuffer(dynamicVbo_);
    if (vertices.size() > dynamicCapacity_) {
        dynamicCapacity_ = std::max(vertices.capacity(), vertices.size());
    }
    // Orphaning the store lets the driver hand out fresh memory instead of waiting for the
    // previous draw that reads it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicCapacity_ * sizeof(LineVertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data());
}

void GlRenderer::drawParticles(const Camera& camera) {
    bool programSet = false;
    for (const ParticleSystem* system : RenderRegistry::particleSystems()) {
        const std::span<const Particle> particles = system->particles();
        if (particles.empty() || !layerVisible(camera.cullingMask, *system)) {
            continue;
        }
        const Transform& t = system->transform();
        const bool local = system->simulationSpace == ParticleSystem::SimulationSpace::Local;
        const Matrix4x4 toWorld =
            local ? Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale()) : Matrix4x4{};
        const Vector3 right = frame_.cameraRight;
        const Vector3 up = frame_.cameraUp;
        dynamic_.clear();
        for (const Particle& p : particles) {
            const Vector3 c = local ? toWorld.multiplyPoint3x4(p.position) : p.position;
            const float half = p.size * 0.5f;
            const Vector3 rx = right * half;
            const Vector3 uy = up * half;
            const auto corner = [&](float sx, float sy, float u, float v) {
                const Vector3 q = c + rx * sx + uy * sy;
                if (inGlowSource_) {
                    glowArea_.add(frame_.viewProjection, q);
                }
                dynamic_.push_back(
                    {q.x, q.y, q.z, u, v, p.color.r, p.color.g, p.color.b, p.color.a});
            };
            corner(-1, -1, 0, 0);
            corner(1, -1, 1, 0);
            corner(1, 1, 1, 1);
            corner(-1, -1, 0, 0);
            corner(1, 1, 1, 1);
            corner(-1, 1, 0, 1);
        }
        if (!programSet) {
            GlState::useProgram(particleProgram_.id());
            glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, frame_.viewProjection.m);
            glUniform1i(particleMainTex_, 0);
            GlState::enable(GL_DEPTH_TEST, true);
            GlState::depthMask(false);
            GlState::enable(GL_CULL_FACE, false);
            programSet = true;
        }
        const Material* material = system->material.get();
        GlState::enable(GL_BLEND, true);
        const bool additive =
            material != nullptr && material->blendMode() == Material::BlendMode::Additive;
        glowSeen_ = glowSeen_ || additive;
        if (additive) {
            GlState::blendFunc(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            GlState::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                               GL_ONE_MINUS_SRC_ALPHA);
        }
        setColor4(particleColor_, material != nullptr ? material->color() : Color::white());
        const bool textured = material != nullptr && material->mainTexture() != nullptr;
        glUniform1i(particleRound_, textured ? 0 : 1);
        GlState::bindTexture(
            0, textures_.get(textured ? material->mainTexture() : nullptr, frameNumber_));
        uploadDynamic(dynamic_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dynamic_.size()));
        ++stats_.drawCalls;
    }
}

void GlRenderer::drawDebugLines() {
    if (DebugOverlay::isEmpty()) {
        return;
    }
    dynamic_.clear();
    const auto add = [&](const Vector3& a, const Vector3& b, Color c) {
        dynamic_.push_back({a.x, a.y, a.z, 0, 0, c.r, c.g, c.b, c.a});
        dynamic_.push_back({b.x, b.y, b.z, 0, 0, c.r, c.g, c.b, c.a});
    };
    for (const DebugOverlay::Line& line : DebugOverlay::lines()) {
        add(line.from, line.to, line.color);
    }
    for (const DebugOverlay::Box& box : DebugOverlay::boxes()) {
        Vector3 corners[8];
        for (int i = 0; i < 8; ++i) {
            const Vector3 local{(i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f,
                                (i & 4) != 0 ? 0.5f : -0.5f};
            corners[i] = box.center + box.rotation * Vector3::scale(local, box.size);
        }
        for (int i = 0; i < 8; ++i) {
            for (int bit = 1; bit < 8; bit <<= 1) {
                if ((i & bit) == 0) {
                    add(corners[i], corners[i | bit], box.color);
                }
            }
        }
    }
    GlState::useProgram(particleProgram_.id());
    glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, frame_.viewProjection.m);
    setColor4(particleColor_, Color::white());
    glUniform1i(particleRound_, 0);
    glUniform1i(particleMainTex_, 0);
    GlState::bindTexture(0, textures_.white());
    GlState::enable(GL_DEPTH_TEST, true);
    GlState::depthMask(false);
    GlState::enable(GL_BLEND, true);
    GlState::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uploadDynamic(dynamic_);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(dynamic_.size()));
    ++stats_.drawCalls;
}

}  // namespace engine
