#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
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
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

namespace {
// Render queues above this are transparent and sort far to near; opaque ones (2000) and
// blended ones (3000) sit on either side.
constexpr int kTransparentQueueStart = 2500;
// Frames between sweeps of the GPU caches, and how long an unused copy survives.
constexpr uint64_t kCollectInterval = 120;
constexpr uint64_t kIdleFrames = 600;

const void* offsetOf(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

bool isUnlit(std::string_view shader) {
    return shader.starts_with("Unlit") || shader.starts_with("UI") ||
           shader.starts_with("Sprites") || shader.find("Particles") != std::string_view::npos;
}

bool layerVisible(uint32_t mask, const Component& component) {
    const int layer = component.sceneObject().layer();
    return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

void setColor4(int location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void setColor3(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Picks the override of id (as kind) when the renderer has one, else nullptr.
const MaterialProperty* overridden(const MaterialOverrides& o, int id,
                                   MaterialProperty::Kind kind) {
    return o.isEmpty() ? nullptr : o.find(id, kind);
}
}  // namespace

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
    dynamic_.reserve(4096);
}

GlRenderer::~GlRenderer() {
    release();
}

bool GlRenderer::init() {
    release();
    bool ok =
        meshProgram_.build(GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment, "mesh");
    ok = skyProgram_.build(GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, "sky") && ok;
    ok = particleProgram_.build(GlShaderSources::kParticleVertex,
                                GlShaderSources::kParticleFragment, "particle") &&
         ok;
    ok = ui_.init() && ok;
    if (!ok) {
        return false;
    }
    const GlProgram& m = meshProgram_;
    mu_ = {m.uniform("uModel"),
           m.uniform("uNormalMatrix"),
           m.uniform("uViewProjection"),
           m.uniform("uColor"),
           m.uniform("uMainTex"),
           m.uniform("uEmission"),
           m.uniform("uLit"),
           m.uniform("uLightCount"),
           m.uniform("uLightDirection"),
           m.uniform("uLightColor"),
           m.uniform("uAmbientSky"),
           m.uniform("uAmbientEquator"),
           m.uniform("uAmbientGround"),
           m.uniform("uCameraPosition"),
           m.uniform("uFogColor"),
           m.uniform("uFog")};
    skyTop_ = skyProgram_.uniform("uTop");
    skyBottom_ = skyProgram_.uniform("uBottom");
    particleViewProjection_ = particleProgram_.uniform("uViewProjection");
    particleColor_ = particleProgram_.uniform("uColor");
    particleMainTex_ = particleProgram_.uniform("uMainTex");
    particleRound_ = particleProgram_.uniform("uRound");

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(LineVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(LineVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(LineVertex, r)));
    glBindVertexArray(0);
    textures_.white();
    ready_ = true;
    return true;
}

void GlRenderer::release() {
    if (!ready_ && emptyVao_ == 0 && meshProgram_.id() == 0) {
        return;
    }
    meshes_.release();
    textures_.release();
    ui_.release();
    meshProgram_.release();
    skyProgram_.release();
    particleProgram_.release();
    if (emptyVao_ != 0) {
        glDeleteVertexArrays(1, &emptyVao_);
        glDeleteVertexArrays(1, &dynamicVao_);
        glDeleteBuffers(1, &dynamicVbo_);
        emptyVao_ = dynamicVao_ = dynamicVbo_ = 0;
        dynamicCapacity_ = 0;
    }
    ready_ = false;
}

void GlRenderer::draw() {
    if (!ready_) {
        return;
    }
    ++frameNumber_;
    stats_ = {};
    meshes_.resetCounters();
    textures_.resetCounters();
    const int width = Screen::width();
    const int height = Screen::height();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);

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
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        const Material& sky = *RenderSettings::skybox();
        drawSky(sky.getColor(idTop_, RenderSettings::kDefaultSkyTop),
                sky.getColor(idBottom_, RenderSettings::kDefaultSkyBottom));
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        drawCamera(*cameras_[i], i == 0, width, height);
    }
    DebugOverlay::clear();
    stats_.cameras = static_cast<int>(cameras_.size());

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (Engine* engine = Engine::current()) {
        ui_.draw(engine->scene(), width, height, textures_, frameNumber_);
        stats_.drawCalls += ui_.drawCalls();
    }
    stats_.meshUploads = meshes_.uploadsThisFrame();
    stats_.textureUploads = textures_.uploadsThisFrame();
    if (frameNumber_ % kCollectInterval == 0) {
        meshes_.collect(frameNumber_, kIdleFrames);
        textures_.collect(frameNumber_, kIdleFrames);
    }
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
        return;
    }
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (first) {
        // A sky material without the gradient's colours shows the camera's background.
        const Material& sky = *RenderSettings::skybox();
        drawSky(sky.getColor(idTop_, camera.background),
                sky.getColor(idBottom_, camera.background));
    }
    prepareFrame(camera);
    collect(camera);
    drawItems();
    drawParticles(camera);
    drawDebugLines();
}

void GlRenderer::drawSky(Color top, Color bottom) {
    glUseProgram(skyProgram_.id());
    setColor4(skyTop_, top);
    setColor4(skyBottom_, bottom);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void GlRenderer::prepareFrame(const Camera& camera) {
    Frame& f = frame_;
    f.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const Transform& t = camera.transform();
    f.cameraPosition = t.position();
    f.cameraForward = t.forward();
    f.cameraRight = t.right();
    f.cameraUp = t.up();

    f.lightCount = 0;
    for (const Light* light : RenderRegistry::lights()) {
        if (light->type != Light::Type::Directional || f.lightCount == 3) {
            continue;
        }
        // Shaders want the direction towards the light.
        const Vector3 toLight = (-light->transform().forward()).normalized();
        const Color c = light->finalColor();
        float* d = &f.lightDirection[f.lightCount * 3];
        float* k = &f.lightColor[f.lightCount * 3];
        d[0] = toLight.x;
        d[1] = toLight.y;
        d[2] = toLight.z;
        k[0] = c.r;
        k[1] = c.g;
        k[2] = c.b;
        ++f.lightCount;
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
        case RenderSettings::AmbientMode::Flat:
        case RenderSettings::AmbientMode::Custom:
            f.ambientSky = f.ambientEquator = f.ambientGround = RenderSettings::ambientLight;
            break;
    }

    f.fog[0] = 0.0f;
    if (RenderSettings::fog) {
        switch (RenderSettings::fogMode) {
            case RenderSettings::FogMode::Linear:
                f.fog[0] = 1.0f;
                break;
            case RenderSettings::FogMode::Exponential:
                f.fog[0] = 2.0f;
                break;
            case RenderSettings::FogMode::ExponentialSquared:
                f.fog[0] = 3.0f;
                break;
        }
    }
    f.fog[1] = RenderSettings::fogStartDistance;
    f.fog[2] = RenderSettings::fogEndDistance;
    f.fog[3] = RenderSettings::fogDensity;
}

void GlRenderer::collect(const Camera& camera) {
    items_.clear();
    transforms_.clear();
    for (const Renderer* r : RenderRegistry::renderers()) {
        if (!layerVisible(camera.cullingMask, *r)) {
            continue;
        }
        const Mesh* mesh = r->drawMesh();
        if (mesh == nullptr || mesh->vertexCount() == 0 || mesh->subMeshes.empty() ||
            r->materialCount() == 0) {
            continue;
        }
        const GlMeshCache::Entry& entry = meshes_.get(*mesh, frameNumber_);
        DrawTransform t;
        t.model = r->localToWorld();
        // Normals go through the inverse transpose, which stays right under non-uniform scale.
        const Matrix4x4 inverse = t.model.inverse();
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
        t.mesh = &entry;
        const auto transformIndex = static_cast<uint32_t>(transforms_.size());
        transforms_.push_back(t);
        const float depth =
            Vector3::dot(m.position() - frame_.cameraPosition, frame_.cameraForward);
        const size_t slots = std::min(entry.ranges.size(), r->materialCount());
        for (size_t s = 0; s < slots; ++s) {
            const Material* material = r->sharedMaterials()[s].get();
            if (material == nullptr || entry.ranges[s].count == 0) {
                continue;
            }
            items_.push_back({r, material, transformIndex, static_cast<uint32_t>(s),
                              material->renderQueue(), r->sortingOrder, depth,
                              static_cast<uint32_t>(items_.size())});
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.depth != b.depth) {
            return a.queue > kTransparentQueueStart ? a.depth > b.depth : a.depth < b.depth;
        }
        return a.order < b.order;
    });
}

void GlRenderer::drawItems() {
    if (items_.empty()) {
        return;
    }
    const Frame& f = frame_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(meshProgram_.id());
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, f.viewProjection.m);
    glUniform1i(mu_.mainTex, 0);
    glUniform1i(mu_.lightCount, f.lightCount);
    if (f.lightCount > 0) {
        glUniform3fv(mu_.lightDirection, f.lightCount, f.lightDirection);
        glUniform3fv(mu_.lightColor, f.lightCount, f.lightColor);
    }
    setColor3(mu_.ambientSky, f.ambientSky);
    setColor3(mu_.ambientEquator, f.ambientEquator);
    setColor3(mu_.ambientGround, f.ambientGround);
    glUniform3f(mu_.cameraPosition, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    setColor3(mu_.fogColor, RenderSettings::fogColor);
    glUniform4fv(mu_.fog, 1, f.fog);
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items_) {
        drawItem(item);
    }
    glBindVertexArray(0);
}

void GlRenderer::applyMaterialState(const Material& material) {
    switch (material.blendMode()) {
        case Material::BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case Material::BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    glDepthMask(material.depthWrite() ? GL_TRUE : GL_FALSE);
    switch (material.cull()) {
        case Material::Cull::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case Material::Cull::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case Material::Cull::Off:
            glDisable(GL_CULL_FACE);
            break;
    }
}

void GlRenderer::drawItem(const Item& item) {
    const Material& material = *item.material;
    const MaterialOverrides& o = item.renderer->overrides();
    const DrawTransform& t = transforms_[item.transform];
    applyMaterialState(material);
    // The world is left-handed and front faces wind clockwise; a mirroring scale flips that.
    glFrontFace(t.mirrored ? GL_CCW : GL_CW);

    const MaterialProperty* colorOverride = overridden(o, idColor_, MaterialProperty::Kind::Color);
    setColor4(mu_.color, colorOverride != nullptr ? colorOverride->color : material.color());
    const MaterialProperty* texOverride =
        overridden(o, idMainTex_, MaterialProperty::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, textures_.get(texOverride != nullptr ? texOverride->texture
                                                                      : material.mainTexture(),
                                               frameNumber_));
    Color emission = Color::black();
    for (int keyword : material.keywords()) {
        if (keyword == idEmission_) {
            const MaterialProperty* e =
                overridden(o, idEmissionColor_, MaterialProperty::Kind::Color);
            emission =
                e != nullptr ? e->color : material.getColor(idEmissionColor_, Color::black());
            break;
        }
    }
    setColor3(mu_.emission, emission);
    glUniform1i(mu_.lit, isUnlit(material.shader()) ? 0 : 1);
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, t.model.m);
    glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, t.normal);

    const GlMeshCache::Range& range = t.mesh->ranges[item.subMesh];
    glBindVertexArray(t.mesh->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   offsetOf(range.first * sizeof(uint32_t)));
    ++stats_.drawCalls;
}

void GlRenderer::uploadDynamic(const std::vector<LineVertex>& vertices) {
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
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
            glUseProgram(particleProgram_.id());
            glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, frame_.viewProjection.m);
            glUniform1i(particleMainTex_, 0);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            programSet = true;
        }
        const Material* material = system->material.get();
        glEnable(GL_BLEND);
        if (material != nullptr && material->blendMode() == Material::BlendMode::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        setColor4(particleColor_, material != nullptr ? material->color() : Color::white());
        const bool textured = material != nullptr && material->mainTexture() != nullptr;
        glUniform1i(particleRound_, textured ? 0 : 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      textures_.get(textured ? material->mainTexture() : nullptr, frameNumber_));
        uploadDynamic(dynamic_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dynamic_.size()));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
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
    glUseProgram(particleProgram_.id());
    glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, frame_.viewProjection.m);
    setColor4(particleColor_, Color::white());
    glUniform1i(particleRound_, 0);
    glUniform1i(particleMainTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uploadDynamic(dynamic_);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(dynamic_.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

}  // namespace engine
