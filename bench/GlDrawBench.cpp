// CPU time of drawing a frame with the GL backend: ~300 mesh renderers, a few lights, a
// particle system and a screen of UI. Needs a display (run under xvfb-run -a); without one
// every benchmark reports an error instead of a time.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

constexpr int kRenderers = 300;

// A unit cube, faces wound clockwise from outside.
std::shared_ptr<Mesh> cube() {
    // Each face gets its own four vertices, 24 in all, because corners shared between faces could
    // not hold a flat normal for each one.
    auto mesh = std::make_shared<Mesh>();
    mesh->subMeshes.resize(1);
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // u must not be parallel to n, or the cross product would be zero and the face would
        // collapse to a line. The up and down faces therefore use right, and the other four use
        // up.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::cross(n, u);
        // Taken before the corners are added, so it is the index of this face's first vertex: 0,
        // 4, 8 and so on up to 20.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // n, u and v are unit length and perpendicular, so halving the sum puts every
            // coordinate at -0.5 or 0.5.
            mesh->positions.push_back((n + u * c[0] + v * c[1]) * 0.5f);
            mesh->normals.push_back(n);
        }
        // Both triangles share the diagonal from corner 0 to corner 2 and go through the corners
        // in reverse order. Swapping two indices would turn the triangle to face inward.
        mesh->subMeshes[0].indices.insert(mesh->subMeshes[0].indices.end(),
                                          {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh->recalculateBounds();
    return mesh;
}

// Fills the scene that every benchmark here draws. The settings are reset first because they are
// global and not part of the scene.
void build(Scene& s) {
    RenderSettings::reset();
    SceneObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.0f, 14.0f, -16.0f});
    cam.transform().lookAt(Vector3{0.0f, 0.0f, 4.0f});
    cam.addComponent<Camera>();
    for (int i = 0; i < 2; ++i) {
        SceneObject& l = s.createObject("Light");
        l.transform().setRotation(Quaternion::euler(40.0f + 30.0f * i, -30.0f + 90.0f * i, 0.0f));
        l.addComponent<Light>().intensity = i == 0 ? 0.9f : 0.3f;
    }
    // One mesh and four materials serve all the boxes, so each material is used by 75 of the 300
    // renderers.
    const std::shared_ptr<Mesh> mesh = cube();
    std::shared_ptr<Material> materials[4];
    for (int m = 0; m < 4; ++m) {
        materials[m] = Material::create();
        materials[m]->setColor(Color{0.3f + 0.2f * m, 0.8f - 0.15f * m, 0.4f, 1.0f});
    }
    // Every box with i % 4 == 3 goes through blending, even though the colour's alpha is 1.
    materials[3]->setBlendMode(Material::BlendMode::AlphaBlend);
    for (int i = 0; i < kRenderers; ++i) {
        SceneObject& o = s.createObject("Box");
        // A grid of 20 columns and 15 rows: x runs from -9.5 to 9.5 and z from 0 to 16.8.
        o.transform().setPosition(
            {static_cast<float>(i % 20) - 9.5f, 0.5f, static_cast<float>(i / 20) * 1.2f});
        o.transform().setLocalScale({0.8f, 0.5f + 0.1f * static_cast<float>(i % 7), 0.8f});
        o.addComponent<MeshFilter>().mesh = mesh;
        auto& r = o.addComponent<MeshRenderer>();
        r.setSharedMaterial(materials[i % 4]);
        // Gives 30 boxes a colour of their own on the renderer, which leaves the shared material
        // unchanged for the others.
        if (i % 10 == 0) {
            r.overrides().setColor("_Color", Color{1.0f, 0.9f, 0.2f, 1.0f});
        }
    }
    SceneObject& sparks = s.createObject("Sparks");
    sparks.addComponent<ParticleSystem>().rateOverTime = 60.0f;

    SceneObject& ui = s.createObject("Canvas");
    auto& canvas = ui.addComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {540.0f, 960.0f};
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = s.createObject("Item", &ui.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.sizeDelta = {220.0f, 50.0f};
        // Two columns of six rows, with y going from 400 down to 100. The integer division i / 2
        // puts each pair of items on the same row.
        rt.setAnchoredPosition({i % 2 == 0 ? -130.0f : 130.0f, 400.0f - 60.0f * (i / 2)});
        // Items 0, 3, 6 and 9 are images and the other eight are labels.
        if (i % 3 == 0) {
            o.addComponent<Image>().color = Color{1.0f, 1.0f, 1.0f, 0.8f};
        } else {
            auto& label = o.addComponent<Label>("12,345 伏/秒");
            label.fontSize = 30;
        }
    }
}

// Owns the offscreen app and its loaded scene. If init fails, ready stays false and nothing is
// loaded, so a benchmark must check it before touching the renderer.
struct AppFixture {
    GlfwApp app;
    bool ready = false;
    AppFixture() : app(options()) {
        ready = app.init();
        if (ready) {
            app.engine().registerScene(0, build);
            app.engine().loadSceneNow(0);
            // Ten frames and a finish run before any timing, so first-frame work and queued GPU
            // commands do not fall into the first benchmark.
            for (int i = 0; i < 10; ++i) {
                app.frame();
            }
            glFinish();
        }
    }
    static GlfwApp::Options options() {
        GlfwApp::Options o;
        o.offscreen = true;
        return o;
    }
};

// Built on first use and shared by all benchmarks in the process, so a setting changed by one is
// still there for the next.
AppFixture& fixture() {
    static AppFixture f;
    return f;
}

// GlRenderer::draw alone: what the CPU spends issuing the frame. The GPU (llvmpipe) is
// drained outside the timed part.
void BM_GlDrawScene(benchmark::State& state) {
    AppFixture& f = fixture();
    if (!f.ready) {
        // Reporting the error does not leave the function, so the return is needed to keep the
        // draw calls from running.
        state.SkipWithError("no GL context (run under xvfb-run -a)");
        return;
    }
    for (auto _ : state) {
        f.app.renderer().draw();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = f.app.renderer().stats().drawCalls;
}
BENCHMARK(BM_GlDrawScene)->Unit(benchmark::kMicrosecond);

// The same scene with what the game turns on: the sun's shadow map and the glow pass over a
// few emissive boxes.
void BM_GlDrawSceneShadowsAndGlow(benchmark::State& state) {
    AppFixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("no GL context (run under xvfb-run -a)");
        return;
    }
    // These lights, settings and materials belong to the shared scene, so the changes have to be
    // undone after the loop.
    for (Light* light : RenderRegistry::lights()) {
        light->shadows = Light::Shadows::Soft;
    }
    RenderSettings::bloomStrength = 0.6f;
    Material& glowing = *RenderRegistry::renderers().front()->sharedMaterials()[0];
    glowing.enableKeyword("_EMISSION");
    glowing.setColor("_EmissionColor", Color{1.0f, 0.8f, 0.4f, 1.0f});
    // Untimed draws with the new settings, so work done only on their first use stays out of the
    // result.
    for (int i = 0; i < 3; ++i) {
        f.app.renderer().draw();
    }
    glFinish();
    for (auto _ : state) {
        f.app.renderer().draw();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = f.app.renderer().stats().drawCalls;
    // Shows 1 only if the renderer reports that the pass was drawn, so a time measured without
    // shadows or glow can be recognised.
    state.counters["shadows"] = f.app.renderer().shadowsDrawn() ? 1 : 0;
    state.counters["glow"] = f.app.renderer().glowDrawn() ? 1 : 0;
    // Switched off again because BM_GlWholeFrame, registered next, draws the same scene.
    glowing.disableKeyword("_EMISSION");
    RenderSettings::bloomStrength = 0.0f;
    for (Light* light : RenderRegistry::lights()) {
        light->shadows = Light::Shadows::None;
    }
}
BENCHMARK(BM_GlDrawSceneShadowsAndGlow)->Unit(benchmark::kMicrosecond);

// A whole frame (engine step, draw, and llvmpipe finishing the pixels): its inverse is the
// frame rate this machine can hold at 540 x 960.
void BM_GlWholeFrame(benchmark::State& state) {
    AppFixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("no GL context (run under xvfb-run -a)");
        return;
    }
    for (auto _ : state) {
        f.app.frame();
        // Inside the timed part here, unlike the draw benchmarks, because the finished pixels are
        // part of the cost.
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is needed because CPU time of this thread would leave out rendering done on other
// threads, and the fps rate divides by the time chosen here.
BENCHMARK(BM_GlWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
