/*
 * Turns a scene's UI graphics into one vertex list per frame and draws it in runs. draw() collects
 * the graphics, and the add methods append triangles to vertices_ while useBatch() splits them
 * into runs that share a texture and a program. The list is then uploaded once, and each run
 * becomes one glDrawArrays call. Vertices carry their own mode, so sprites and solid boxes, or
 * different outlines, can share a program. init() has to succeed before draw() can show anything.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/render/gl/BakedFont.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// These values travel in each vertex's kind. Icons take the range from 10 up, so an icon with
// value 3 is sent as 13.
constexpr int kModeImage = 0;
constexpr int kModeFont = 1;
constexpr float kModeRoundedBox = 2.0f;
constexpr float kModeCircle = 3.0f;
constexpr float kModeRing = 4.0f;
constexpr float kModeFirstIcon = 10.0f;

// Clamps, then rounds instead of truncating: 0.5 becomes 127.5 and so 128, which the normalised
// attribute turns back into 128/255.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(clamp01(value) * 255.0f));
}

// With a buffer bound, glVertexAttribPointer takes a byte offset in the form of a pointer.
const void* offsetOf(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Where the ray from the rect's centre at angle (radians, 0 = +x, counter-clockwise) leaves
// the rect: a pie fill sweeps the rect's edge, not an inscribed circle.
Vector2 edgePoint(const Rect& r, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    const float hx = r.width * 0.5f;
    const float hy = r.height * 0.5f;
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is the
    // exit. For a 200x100 rect at 45 degrees they are about 141 and 71, which gives the offset
    // (50, 50) on the top edge. A ray parallel to a pair of sides gets infinity there, but sine
    // and cosine are never both near zero, so t stays finite.
    const float tx = std::fabs(dx) > kEpsilon ? hx / std::fabs(dx) : kInfinity;
    const float ty = std::fabs(dy) > kEpsilon ? hy / std::fabs(dy) : kInfinity;
    const float t = std::min(tx, ty);
    const Vector2 c = r.center();
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

GlUiRenderer::GlUiRenderer() : text_(bakedFont()) {
    graphics_.reserve(256);
    // vertices_, batches_ and glyphs_ are cleared between uses, not freed, so this capacity
    // carries over from frame to frame.
    vertices_.reserve(8192);
    batches_.reserve(64);
    glyphs_.reserve(256);
}

GlUiRenderer::~GlUiRenderer() {
    release();
}

bool GlUiRenderer::init() {
    const char* names[kPrograms] = {"ui", "ui shapes", "ui icons"};
    for (int i = 0; i < kPrograms; ++i) {
        // One fragment source yields all the programs, told apart by the value of UI_PROGRAM. The
        // version directive has to come first, so the define goes between it and the shared body.
        const std::string source = "#version 300 es\n#define UI_PROGRAM " + std::to_string(i) +
                                   "\n" + GlShaderSources::kUiFragment;
        ProgramSlot& slot = programs_[i];
        if (!slot.program.build(GlShaderSources::kUiVertex, source.c_str(), names[i])) {
            return false;
        }
        slot.screenSize = slot.program.uniform("uScreenSize");
        slot.texture = slot.program.uniform("uTexture");
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The array object records which buffer is bound as each attribute pointer is set, so both are
    // bound before the pointers.
    GlState::bindVertexArray(vao_);
    GlState::bindArrayBuffer(vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetOf(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    // Reads four floats from lx on, and attribute 4 three from radius on, so these members have to
    // stay adjacent and in order.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, radius)));

    const BakedFont& font = bakedFont();
    glGenTextures(1, &fontTexture_);
    GlState::bindTexture(0, fontTexture_);
    // Atlas rows hold one byte per texel; with the default alignment of 4, a width not divisible
    // by 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth, font.atlasHeight, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlUiRenderer::release() {
    for (ProgramSlot& slot : programs_) {
        slot.program.release();
        // A rebuilt program has lost its uniform values; -1 matches no screen size, so draw()
        // sends them again.
        slot.sentWidth = slot.sentHeight = -1;
    }
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        GlState::forget();
        vao_ = 0;
        vbo_ = 0;
        // Makes the next draw() allocate storage for a new buffer before writing into it.
        vboCapacity_ = 0;
    }
    if (fontTexture_ != 0) {
        glDeleteTextures(1, &fontTexture_);
        GlState::forget();
        fontTexture_ = 0;
    }
}

// Zeroes the outline fields, which addShapeQuad() fills in afterwards. The values are positional
// and have to follow the member order of Vertex.
GlUiRenderer::Vertex GlUiRenderer::vertex(float x, float y, float u, float v, Color color,
                                          float kind) {
    return {x,
            y,
            u,
            v,
            toByte(color.r),
            toByte(color.g),
            toByte(color.b),
            toByte(color.a),
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            kind};
}

// Only the last batch can be extended, which keeps the drawing order: image, label, image with one
// sprite makes three batches, as merging the images would move one across the label. A last batch
// still without vertices is replaced, so no empty run is left behind.
void GlUiRenderer::useBatch(uint32_t texture, Program program) {
    const auto at = static_cast<uint32_t>(vertices_.size());
    if (!batches_.empty() && batches_.back().texture == texture &&
        batches_.back().program == program) {
        return;
    }
    if (!batches_.empty() && batches_.back().count == 0) {
        batches_.back() = {texture, at, 0, program};
        return;
    }
    batches_.push_back({texture, at, 0, program});
}

// Needs a useBatch() call beforehand, because the vertices are counted into the last batch.
void GlUiRenderer::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batches_.back().count += 3;
}

void GlUiRenderer::addQuad(const Rect& s, const Rect& uv, Color color, uint32_t texture, int mode) {
    if (s.width <= 0.0f || s.height <= 0.0f) {
        return;
    }
    useBatch(texture, kPlain);
    // Font atlas rows run from the top, texture rows (and uv v) from the bottom.
    const float vLow = mode == kModeFont ? uv.yMax() : uv.yMin();
    const float vHigh = mode == kModeFont ? uv.yMin() : uv.yMax();
    const auto kind = static_cast<float>(mode);
    const Vertex bl = vertex(s.xMin(), s.yMin(), uv.xMin(), vLow, color, kind);
    const Vertex br = vertex(s.xMax(), s.yMin(), uv.xMax(), vLow, color, kind);
    const Vertex tl = vertex(s.xMin(), s.yMax(), uv.xMin(), vHigh, color, kind);
    const Vertex tr = vertex(s.xMax(), s.yMax(), uv.xMax(), vHigh, color, kind);
    // Two triangles share the bl-tr diagonal; there is no index buffer, so a quad takes six
    // vertices.
    addTriangle(bl, br, tr);
    addTriangle(bl, tr, tl);
}

// Builds a fan of triangles around the rect's centre, sweeping the given share of a full turn.
// Texture coordinates follow the position in the rect, so a growing fill uncovers the image
// without stretching it.
void GlUiRenderer::addRadial(const Image& image, const Rect& s, Color color, uint32_t texture) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f || s.width <= 0.0f || s.height <= 0.0f) {
        return;
    }
    useBatch(texture, kPlain);
    // Origins: bottom, right, top, left; the angle of each measured from +x.
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    // The mask keeps the index within the four origins: 5 picks the same one as 1.
    const float start = kStart[image.fillOrigin & 3];
    const float sweep = 2.0f * kPi * amount * (image.fillClockwise ? -1.0f : 1.0f);
    constexpr int kSegmentsPerTurn = 48;
    // An amount of 0.25 gives 12 segments of 7.5 degrees; a tiny amount still gets one.
    const int segments = std::max(1, static_cast<int>(std::ceil(kSegmentsPerTurn * amount)));
    const Vector2 c = s.center();
    const auto toUv = [&](Vector2 p) {
        return Vector2{(p.x - s.x) / s.width, (p.y - s.y) / s.height};
    };
    const Vertex centre = vertex(c.x, c.y, 0.5f, 0.5f, color);
    const float hx = s.width * 0.5f;
    const float hy = s.height * 0.5f;
    // Counter-clockwise from the top right corner, as angles seen from the centre.
    const float corners[4] = {std::atan2(hy, hx), std::atan2(hy, -hx), std::atan2(-hy, -hx),
                              std::atan2(-hy, hx)};
    const float step = sweep / static_cast<float>(segments);
    const auto emit = [&](Vector2 from, Vector2 to) {
        const Vector2 a = toUv(from);
        const Vector2 b = toUv(to);
        addTriangle(centre, vertex(from.x, from.y, a.x, a.y, color),
                    vertex(to.x, to.y, b.x, b.y, color));
    };
    float angle = start;
    Vector2 prev = edgePoint(s, angle);
    for (int i = 1; i <= segments; ++i) {
        // Worked out from start each time, so rounding errors do not add up along the sweep.
        const float nextAngle = start + step * static_cast<float>(i);
        // A rect corner inside this step would be cut off by the chord: pass through it.
        for (float corner : corners) {
            // Distance to the corner in the direction of the sweep, wrapped into one turn; adding
            // 4 pi first keeps fmod from returning a negative value. In a 200x100 rect one corner
            // lies at about 26.6 degrees, so a step from 22.5 to 30 finds d near 4.1, under 7.5,
            // and gets an extra triangle. A corner on the end of a step needs none.
            float d = (corner - angle) * (step < 0.0f ? -1.0f : 1.0f);
            d = std::fmod(d + 4.0f * kPi, 2.0f * kPi);
            if (d > 0.0f && d < std::fabs(step)) {
                const Vector2 cornerPoint = edgePoint(s, corner);
                emit(prev, cornerPoint);
                prev = cornerPoint;
            }
        }
        const Vector2 next = edgePoint(s, nextAngle);
        emit(prev, next);
        prev = next;
        angle = nextAngle;
    }
}

// quad is the area the triangles cover and shape the outline inside it; they differ for a shadow,
// whose blur reaches past the outline. The offset from the outline's centre interpolates across
// the quad, giving each fragment its own position, while half size, radius and softness are the
// same at all four corners.
void GlUiRenderer::addShapeQuad(const ShapeQuad& q, Color color, uint32_t white) {
    if (q.quad.width <= 0.0f || q.quad.height <= 0.0f) {
        return;
    }
    useBatch(white, q.kind >= kModeFirstIcon ? kIcons : kShapes);
    const Vector2 c = q.shape.center();
    const float hx = q.shape.width * 0.5f;
    const float hy = q.shape.height * 0.5f;
    const auto corner = [&](float x, float y) {
        Vertex v = vertex(x, y, 0.0f, 0.0f, color, q.kind);
        v.lx = x - c.x;
        v.ly = y - c.y;
        v.hx = hx;
        v.hy = hy;
        v.radius = q.radius;
        v.soft = q.soft;
        return v;
    };
    const Rect& r = q.quad;
    const Vertex bl = corner(r.xMin(), r.yMin());
    const Vertex br = corner(r.xMax(), r.yMin());
    const Vertex tl = corner(r.xMin(), r.yMax());
    const Vertex tr = corner(r.xMax(), r.yMax());
    addTriangle(bl, br, tr);
    addTriangle(bl, tr, tl);
}

// Draws up to three layers from back to front: shadow, lip, face. draw() turns depth testing off,
// so this order alone puts the face on top. The shape's sizes are in local units and are scaled to
// pixels here.
void GlUiRenderer::addShape(const Image& image, const Rect& s, float pixelsPerUnit, Color color,
                            uint32_t white) {
    const UiShape& shape = image.shape;
    float kind = kModeRoundedBox;
    switch (shape.kind) {
        case UiShape::Kind::Rect:
        case UiShape::Kind::RoundedBox:
            kind = kModeRoundedBox;
            break;
        case UiShape::Kind::Circle:
            kind = kModeCircle;
            break;
        case UiShape::Kind::Ring:
            kind = kModeRing;
            break;
        case UiShape::Kind::Icon:
            kind = kModeFirstIcon + static_cast<float>(shape.icon);
            break;
    }
    const float radius = shape.radius * pixelsPerUnit;
    // The shadow: the same outline, a little lower, blurred over its width.
    if (shape.shadow > 0.0f) {
        // A shadow of 10 at 2 pixels per unit gives soft 20: the outline drops 12 pixels, and the
        // quad grows by 20 on each side to make room for the blur. The alpha is scaled by the
        // image's, so both fade together.
        const float soft = shape.shadow * pixelsPerUnit;
        const Rect below{s.x, s.y - soft * 0.6f, s.width, s.height};
        const Rect quad{below.x - soft, below.y - soft, below.width + 2 * soft,
                        below.height + 2 * soft};
        addShapeQuad({quad, below, radius, soft, kind}, Color{0.0f, 0.02f, 0.08f, 0.3f * color.a},
                     white);
    }
    // The lip under a raised face: the face's outline, lower and darker.
    if (shape.depth > 0.0f) {
        // A depth of 4 at 2 pixels per unit puts the lip 8 pixels lower, and the face then covers
        // all but that strip of a box.
        const float depth = shape.depth * pixelsPerUnit;
        const Rect lip{s.x, s.y - depth, s.width, s.height};
        const Color dark{color.r * 0.62f, color.g * 0.58f, color.b * 0.6f, color.a};
        addShapeQuad({lip, lip, radius, 0.0f, kind}, dark, white);
    }
    addShapeQuad({s, s, radius, 0.0f, kind}, color, white);
}

void GlUiRenderer::addImage(const Image& image, GlTextureCache& textures, uint64_t frame) {
    const RectTransform* rt = image.rectTransform();
    const Color color = image.drawColor();
    if (rt == nullptr || color.a <= 0.0f) {
        return;
    }
    const Rect screen = rt->screenRect();
    // Without a sprite this is the white texture, so the image's colour alone fills the rect.
    const uint32_t texture = textures.get(image.sprite, frame);
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        addRadial(image, screen, color, texture);
        return;
    }
    const Rect local = rt->rect();
    if (local.width <= 0.0f || local.height <= 0.0f) {
        return;
    }
    const Rect filled = image.filledRect(local);
    // The filled part as fractions of the local rect, used for both position and texture. If
    // filledRect() returns the left 50 of 200 units, part.width is 0.25: on a 400 pixel wide rect
    // the quad is 100 pixels wide and shows the left quarter of the sprite, cropped rather than
    // squeezed.
    const Rect part{(filled.x - local.x) / local.width, (filled.y - local.y) / local.height,
                    filled.width / local.width, filled.height / local.height};
    const Rect s{screen.x + part.x * screen.width, screen.y + part.y * screen.height,
                 part.width * screen.width, part.height * screen.height};
    // A sprite takes precedence over a shape. The ratio of heights is the number of pixels per
    // local unit.
    if (image.sprite == nullptr && image.shape.kind != UiShape::Kind::Rect) {
        addShape(image, s, screen.height / local.height, color, textures.white());
        return;
    }
    addQuad(s, part, color, texture, kModeImage);
}

void GlUiRenderer::addRawImage(const RawImage& image, GlTextureCache& textures, uint64_t frame) {
    const RectTransform* rt = image.rectTransform();
    const Color color = image.drawColor();
    if (rt == nullptr || color.a <= 0.0f) {
        return;
    }
    // uvRect is passed on as it is; beyond 0 to 1 the texture's wrap mode decides between
    // repeating and clamping.
    addQuad(rt->screenRect(), image.uvRect, color, textures.get(image.texture, frame), kModeImage);
}

void GlUiRenderer::addLabel(const Label& label) {
    const RectTransform* rt = label.rectTransform();
    const Color color = label.drawColor();
    if (rt == nullptr || color.a <= 0.0f || label.text().empty()) {
        return;
    }
    const Rect screen = rt->screenRect();
    const Rect local = rt->rect();
    float pixelsPerUnit = 1.0f;
    // A rect 40 units high that covers 100 pixels gives 2.5. Without a height there is no ratio,
    // so the canvas's scale stands in, or 1 when there is no canvas.
    if (local.height > kEpsilon) {
        pixelsPerUnit = screen.height / local.height;
    } else if (const Canvas* canvas = rt->canvas(); canvas != nullptr) {
        pixelsPerUnit = canvas->pixelsPerUnit();
    }
    glyphs_.clear();
    text_.layout(label.text(), label.richText, static_cast<float>(label.fontSize), pixelsPerUnit,
                 color, label.alignment, screen, glyphs_, label.wrap);
    for (const TextLayout::Quad& q : glyphs_) {
        // The colour comes from the glyph's quad, not from the label; as it is stored per vertex,
        // a change of colour does not split the batch.
        addQuad(q.screen, q.uv, q.color, fontTexture_, kModeFont);
    }
}

void GlUiRenderer::draw(const Scene& scene, int screenWidth, int screenHeight,
                        GlTextureCache& textures, uint64_t frame) {
    drawCalls_ = 0;
    order_.collect(scene, graphics_);
    vertices_.clear();
    batches_.clear();
    // Building the list may upload textures and rebind unit 0, so it is finished before the draw
    // state is set. Graphics of other types add nothing.
    for (const Graphic* g : graphics_) {
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            addImage(*image, textures, frame);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            addRawImage(*raw, textures, frame);
        } else if (const auto* label = dynamic_cast<const Label*>(g)) {
            addLabel(*label);
        }
    }
    if (vertices_.empty() || programs_[kPlain].program.id() == 0) {
        return;
    }

    GlState::bindVertexArray(vao_);
    // The array object does not store this binding, and the buffer calls below act on it.
    GlState::bindArrayBuffer(vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    if (vertices_.size() > vboCapacity_) {
        // Grows to the vector's capacity, not this frame's count, so small increases do not
        // reallocate. The constructor's reserve makes the first allocation at least 8192 vertices.
        vboCapacity_ = vertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

    GlState::enable(GL_DEPTH_TEST, false);
    GlState::depthMask(false);
    GlState::enable(GL_CULL_FACE, false);
    GlState::enable(GL_BLEND, true);
    // Alpha uses GL_ONE for the source so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    GlState::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (ProgramSlot& slot : programs_) {
        // Programs keep their uniforms: only a new screen size is sent.
        if (slot.sentWidth == screenWidth && slot.sentHeight == screenHeight) {
            continue;
        }
        // glUniform calls act on the program in use, so it is selected first.
        GlState::useProgram(slot.program.id());
        glUniform2f(slot.screenSize, static_cast<float>(screenWidth),
                    static_cast<float>(screenHeight));
        // The batches below bind their textures on unit 0, so the sampler points there.
        glUniform1i(slot.texture, 0);
        slot.sentWidth = screenWidth;
        slot.sentHeight = screenHeight;
    }
    // Matches no program index, so the first batch drawn selects its own.
    int current = -1;
    for (const Batch& b : batches_) {
        if (b.count == 0) {
            continue;
        }
        if (b.program != current) {
            GlState::useProgram(programs_[b.program].program.id());
            current = b.program;
        }
        GlState::bindTexture(0, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
}

}  // namespace engine
