#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiRenderer.h"

namespace engine {

class Camera;
class Material;
class MaterialOverrides;
class Renderer;

// Draws the frame with OpenGL ES 3.0 (WebGL2 runs the same code): every live camera in rising
// depth order (the first one clears and paints the sky gradient over its viewport, later ones
// clear only depth), then the UI over the whole screen. Per camera: opaque meshes (queue
// order, then near to far), then blended meshes far to near, then particles as camera-facing
// billboards and the debug overlay's lines. Meshes and textures are uploaded on first use
// and again when their version moves. Warm frames allocate nothing.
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
    };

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
    const Stats& stats() const { return stats_; }

  private:
    struct Item {
        const Renderer* renderer;
        const Material* material;
        uint32_t transform;  // index into transforms_
        uint32_t subMesh;
        int queue;
        int sortingOrder;
        float depth;  // along the camera's view direction
        uint32_t order;
    };
    struct DrawTransform {
        Matrix4x4 model;
        float normal[9];
        bool mirrored;
        const GlMeshCache::Entry* mesh;
    };
    struct Frame {
        Matrix4x4 viewProjection;
        Vector3 cameraPosition;
        Vector3 cameraForward;
        Vector3 cameraRight;
        Vector3 cameraUp;
        float lightDirection[9];
        float lightColor[9];
        int lightCount;
        Color ambientSky;
        Color ambientEquator;
        Color ambientGround;
        float fog[4];
    };
    struct LineVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    void drawCamera(const Camera& camera, bool first, int width, int height);
    void drawSky(Color top, Color bottom);
    void prepareFrame(const Camera& camera);
    void collect(const Camera& camera);
    void drawItems();
    void drawItem(const Item& item);
    void drawParticles(const Camera& camera);
    void drawDebugLines();
    void applyMaterialState(const Material& material);
    void uploadDynamic(const std::vector<LineVertex>& vertices);

    GlProgram meshProgram_;
    GlProgram skyProgram_;
    GlProgram particleProgram_;
    struct MeshUniforms {
        int model, normalMatrix, viewProjection, color, mainTex, emission, lit, lightCount,
            lightDirection, lightColor, ambientSky, ambientEquator, ambientGround, cameraPosition,
            fogColor, fog;
    } mu_{};
    int skyTop_ = -1;
    int skyBottom_ = -1;
    int particleViewProjection_ = -1;
    int particleColor_ = -1;
    int particleMainTex_ = -1;
    int particleRound_ = -1;
    uint32_t emptyVao_ = 0;
    uint32_t dynamicVao_ = 0;
    uint32_t dynamicVbo_ = 0;
    size_t dynamicCapacity_ = 0;  // vertices

    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlUiRenderer ui_;
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<DrawTransform> transforms_;
    std::vector<LineVertex> dynamic_;
    Frame frame_{};
    uint64_t frameNumber_ = 0;
    uint32_t framebuffer_ = 0;
    bool ready_ = false;
    Stats stats_;

    // ShaderNames ids, resolved once.
    int idColor_, idMainTex_, idEmissionColor_, idEmission_, idTop_, idBottom_;
};

}  // namespace engine
