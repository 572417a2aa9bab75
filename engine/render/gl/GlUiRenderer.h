#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

class GlTextureCache;
class Graphic;
class Image;
class Label;
class RawImage;
class Scene;

// Draws the canvases over the 3D scene: graphics in UiDrawOrder, each at its RectTransform's
// screen rectangle. Images (with fill), raw images and labels (from the baked font atlas) go
// into one vertex array per frame, drawn in runs that share a texture and a program.
class GlUiRenderer {
  public:
    GlUiRenderer();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Needs a current context.
    bool init();
    void release();
    // screenWidth x screenHeight pixels; leaves blending on and depth testing off.
    void draw(const Scene& scene, int screenWidth, int screenHeight, GlTextureCache& textures,
              uint64_t frame);

    int drawCalls() const { return drawCalls_; }
    size_t graphicsDrawn() const { return graphics_.size(); }

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float lx, ly, hx, hy;  // shapes: offset from the shape's centre, its half size (px)
        float radius, soft, kind;
    };
    // Which of the three UI programs draws a run: images and text, shapes, icons.
    enum Program : uint8_t { kPlain = 0, kShapes = 1, kIcons = 2, kPrograms = 3 };
    struct Batch {
        uint32_t texture;
        uint32_t first;
        uint32_t count;
        Program program;
    };
    struct ProgramSlot {
        GlProgram program;
        int screenSize = -1;
        int texture = -1;
        int sentWidth = -1;  // the screen size its uniforms hold
        int sentHeight = -1;
    };
    // One distance-field quad: the shape centred in `shape` (px), drawn over `quad`.
    struct ShapeQuad {
        Rect quad;
        Rect shape;
        float radius;
        float soft;
        float kind;
    };

    void addImage(const Image& image, GlTextureCache& textures, uint64_t frame);
    void addRawImage(const RawImage& image, GlTextureCache& textures, uint64_t frame);
    void addLabel(const Label& label);
    void addQuad(const Rect& screen, const Rect& uv, Color color, uint32_t texture, int mode);
    void addShape(const Image& image, const Rect& screen, float pixelsPerUnit, Color color,
                  uint32_t white);
    void addShapeQuad(const ShapeQuad& q, Color color, uint32_t white);
    void addRadial(const Image& image, const Rect& screen, Color color, uint32_t texture);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Starts a new run unless the last one has this texture and program.
    void useBatch(uint32_t texture, Program program);
    static Vertex vertex(float x, float y, float u, float v, Color color, float kind = 0.0f);

    UiDrawOrder order_;
    std::vector<Graphic*> graphics_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<TextLayout::Quad> glyphs_;
    TextLayout text_;
    ProgramSlot programs_[kPrograms];
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    size_t vboCapacity_ = 0;  // vertices
    uint32_t fontTexture_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
