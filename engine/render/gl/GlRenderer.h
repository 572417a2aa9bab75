#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ScreenArea.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPrograms.h"
#include "engine/render/gl/GlPostChain.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {

struct Bounds;
class Camera;
class Light;
class Material;
class MaterialOverrides;
class Renderer;

// Draws the frame with OpenGL ES 3.0 (WebGL2 runs the same code): every live camera in rising
// depth order (the first one clears and paints the sky gradient over its viewport, later ones
// clear only depth), then the UI over the whole screen. Per camera: opaque meshes (queue
// order, grouped by material and mesh so equal ones go in one instanced call), then blended
// meshes far to near, then particles as camera-facing billboards and the debug overlay's
// lines. Meshes and textures are uploaded on first use and again when their version moves.
// Warm frames allocate nothing.
//
// Light: before the first camera draws, the strongest directional light with shadows renders
// the casters' depth into a shadow map fitted to that camera's view (ShadowFit). Glow: while
// anything emissive was drawn and RenderSettings::bloomStrength is above 0, GlPostChain
// spreads the frame's bright parts over it before the UI. Quality switches both off or down.
//
// init() and release() need the GL context current; draw() draws into framebuffer() at the
// size of engine::Screen.
class GlRenderer : public FrameSystem {
  public:
    struct Stats {
        int drawCalls = 0;
        int meshUploads = 0;
        int textureUploads = 0;
        int cameras = 0;
        int culled = 0;             // renderers neither on screen nor casting into the shadow map
        int shaderBuilds = 0;       // mesh programs compiled this frame
        int instancePointings = 0;  // draws whose vertex array had to be pointed anew
        bool skyDrawn = false;
        int triangles = 0;  // drawn by the cameras' mesh passes (not the shadow map's)
    };

    using Quality = RenderQuality;

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool init();
    void release();
    // 0 is the window's own framebuffer; screenshots draw into an offscreen one.
    void setFramebuffer(uint32_t framebuffer) { framebuffer_ = framebuffer; }
    uint32_t framebuffer() const { return framebuffer_; }

    void draw() override;
    // Holds the loop to at most one frame queued ahead of the rasteriser (the desktop loop; a
    // browser paces its page itself, and WebGL cannot wait on the GPU).
    void setPaced(bool paced) { paced_ = paced; }
    const Stats& stats() const { return stats_; }
    const Quality& quality() const { return quality_; }
    void setQuality(const Quality& quality) { quality_ = quality; }
    // Whether the last frame drew shadows / spread glow.
    bool shadowsDrawn() const { return shadowsDrawn_; }
    bool glowDrawn() const { return glowDrawn_; }

  private:
    struct Item {
        const Renderer* renderer;
        const Material* material;
        uint32_t transform;  // index into transforms_
        uint32_t subMesh;
        uint32_t texture;
        int queue;
        int sortingOrder;
        float depth;  // along the camera's view direction
        float size;   // the world bounds' diagonal
        uint32_t order;
        Color color;
        Color emission;
        bool lit;
        bool glowColor;  // an unlit glowing material: its whole colour glows
        bool seen;       // inside the camera's view
        bool casts;      // writes the shadow map this frame
    };
    // What the first camera does about the shadow map this frame: draw it anew (casters are
    // culled against its box), keep the last one, or neither (no shadows).
    struct ShadowPlan {
        bool redraw = false;
        bool reuse = false;
        Matrix4x4 viewProjection;
        float texelSize = 0.0f;
    };
    struct DrawTransform {
        Matrix4x4 model;
        float normal[9];
        bool mirrored;
        bool receives;
        GlMeshCache::Entry* mesh;
    };
    // Consecutive items drawn in one instanced call; instances from firstInstance on.
    struct Batch {
        const Item* item;
        uint32_t firstInstance;
        uint32_t count;
        bool glows;  // any of its instances emits light (or the material adds onto the frame)
        float size;  // its largest instance's world bounds' diagonal
    };
    struct Frame {
        Matrix4x4 viewProjection;
        Vector3 cameraPosition;
        Vector3 cameraForward;
        Vector3 cameraRight;
        Vector3 cameraUp;
        Matrix4x4 inverseViewProjection;
        float lightDirection[9];
        float lightColor[9];
        int lightCount;
        const Light* shadowLight;  // drawn first in the light arrays, or nullptr
        Color ambientSky;
        Color ambientEquator;
        Color ambientGround;
        float fog[4];
    };
    struct LineVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    struct SkyProgram {
        GlProgram program;
        int top = -1, bottom = -1, inverseViewProjection = -1, night = -1, moon = -1,
            nightColor = -1, tone = -1, grade = -1;
    };

    // Compiles the mesh programs this scene's fog and this quality can use, once per change.
    void prepareShaders();
    void drawCamera(const Camera& camera, bool first, int width, int height);
    // behindScene: drawn after the opaque meshes where nothing covers it (depth still clear),
    // so hidden sky costs no shading.
    // lightsOnly: only the night's stars and moon, over black (the glow's source).
    void drawSky(Color top, Color bottom, bool night, bool behindScene, bool lightsOnly = false);
    void drawCameraSky(const Camera& camera, bool lightsOnly = false);
    // The glow's source for this frame (GlPostChain): the glowing batches, the sky and the
    // particles, hidden where the rest of the scene covers them; then spread into the levels.
    void drawGlowSource(const Camera& camera, int width, int height);
    // Widens the glow's area by the screen boxes of batch's instances.
    void addGlowArea(const Batch& batch);
    // Whether the stars or the moon can show in this camera's view.
    bool skyLightsInView() const;
    bool buildSky(SkyProgram& sky, bool night, bool lightsOnly);
    void prepareFrame(const Camera& camera);
    void collect(const Camera& camera);
    // Whether the renderer (a solid box, inverse its world-to-local) covers the whole view.
    bool coversView(const Renderer& r, const Matrix4x4& inverse, const Bounds& local) const;
    void buildBatches();
    void orderOpaqueBatches();
    void writeInstance(const Item& item);
    void uploadInstances();
    void planShadowMap();
    void drawShadowMap();
    // Batches [begin, end): the opaque ones, then (after the sky) the blended ones.
    void drawItems(size_t begin, size_t end);
    size_t firstBlendedBatch() const;
    // Binds the shadow map and makes every mesh program take this pass's uniforms anew.
    void beginMeshPass();
    // The taps a lit pixel takes this pass: 0 without a shadow map.
    int shadowTaps() const;
    bool useMeshVariant(bool lit, bool textured, bool receives);
    // This pass's values of the mesh programs' uniforms, into meshValues_.
    void fillMeshValues();
    void drawBatch(const Batch& batch);
    // The batch's instances of its mesh, in the program and state already set.
    void drawInstances(const Batch& batch);
    void drawParticles(const Camera& camera);
    void drawDebugLines();
    void applyMaterialState(const Material& material);
    void uploadDynamic(const std::vector<LineVertex>& vertices);
    // Whether the next frame goes through the glow pass.
    bool glowNextFrame() const;
    // The end of a paced frame: see the .cpp.
    void pace();
    void dropFrameFence();

    GlMeshPrograms meshPrograms_;
    GlMeshPrograms::Variant* meshVariant_ = nullptr;  // in use in the current pass
    uint64_t passStamp_ = 0;                          // counts mesh passes
    GlMeshPrograms::Values meshValues_{};
    SkyProgram daySky_;
    SkyProgram nightSky_;
    SkyProgram skyLights_;
    GlProgram particleProgram_;
    GlProgram shadowProgram_;
    int shadowViewProjection_ = -1;
    int particleViewProjection_ = -1;
    int particleColor_ = -1;
    int particleMainTex_ = -1;
    int particleRound_ = -1;
    uint32_t emptyVao_ = 0;
    uint32_t dynamicVao_ = 0;
    uint32_t dynamicVbo_ = 0;
    size_t dynamicCapacity_ = 0;  // vertices

    uint32_t instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;  // floats

    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlUiRenderer ui_;
    GlShadowMap shadowMap_;
    GlPostChain post_;
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<const Item*> casters_;
    std::vector<DrawTransform> transforms_;
    std::vector<Batch> batches_;
    std::vector<Batch> shadowBatches_;
    std::vector<float> instances_;
    std::vector<LineVertex> dynamic_;
    Frame frame_{};
    // Where the first camera looks from this frame, and did when the glow was last spread.
    struct View {
        Vector3 position;
        Vector3 forward;
    };
    View view_{};
    View glowView_{};
    ShadowPlan shadowPlan_;
    Matrix4x4 shadowMatrix_;
    float shadowTexel_ = 0.0f;
    uint64_t shadowFrame_ = 0;               // when the map was last drawn
    const Light* shadowMapLight_ = nullptr;  // ... and from which light
    uint64_t frameNumber_ = 0;
    uint32_t framebuffer_ = 0;
    bool ready_ = false;
    bool postReady_ = false;
    bool shadowsDrawn_ = false;
    bool glowDrawn_ = false;
    bool glowSeen_ = false;      // anything glowing was drawn this frame
    bool glowWanted_ = false;    // ... and last frame: draw through the glow pass
    bool glowSpread_ = false;    // this frame spreads the glow anew
    ScreenArea glowArea_;        // what the glow's source drew
    bool inGlowSource_ = false;  // drawing the glow's source (its triangles are not counted)
    bool skyHidden_ = false;     // an opaque box covers this camera's whole view
    Vector3 viewCorners_[4][2];  // the view's corner rays, near and far point, world space
    bool paced_ = false;
    void* frameFence_ = nullptr;  // GLsync: the end of the frame before this one
    Quality quality_;
    Stats stats_;
    int preparedFog_ = -1;  // the fog mode and taps prepareShaders() last built for
    int preparedTaps_ = -1;

    // ShaderNames ids, resolved once.
    int idColor_, idMainTex_, idEmissionColor_, idEmission_, idTop_, idBottom_;
};

}  // namespace engine
