#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace scene {

// Builds one low-poly mesh out of parts: bevelled boxes, prisms, cylinders, cones and lathed
// profiles, each with its own colour baked into the vertex colours, so a whole prop (a car with
// its cabin, windows, wheels and lights) is one mesh and one draw call under a white material.
// Faces keep their own vertices, so normals stay flat and crisp. Parts are placed in a local
// frame (origin and rotation) that the caller moves between parts; sizes are world units.
//
// Ambient occlusion is baked per part: vertices at a part's foot are darkened by `footShade`
// (where it stands on the ground or on another part), and vertices of the whole mesh below
// `groundShadeHeight` fade toward `groundShade`, the soft dark line where a prop meets the ground.
class ModelKit {
  public:
    explicit ModelKit(std::string_view name);

    // Where the next parts go: sub-mesh slot (material slot), colour and local frame.
    void setSlot(size_t slot) { slot_ = slot; }
    void setColor(engine::Color color) { color_ = color; }
    void setFrame(engine::Vector3 origin,
                  engine::Quaternion rotation = engine::Quaternion::identity());
    // Darkening of a part's lowest vertices, 1 for none (0.6-0.8 reads as contact shade).
    void setFootShade(float shade) { footShade_ = shade; }
    // The far version of a model: seen from afar a bevel or the ninth side of a wheel is
    // under a pixel, so parts drop their bevels, round parts take about half their sides and
    // balls their subdivision. Models leave out their smallest details when it is set.
    void setCoarse(bool coarse) { coarse_ = coarse; }
    bool coarse() const { return coarse_; }
    // finish() leaves out faces that look straight down unless the model turns far enough
    // for a camera to see under it (a panel tilting after the sun).
    void setSeenFromBelow(bool seen) { seenFromBelow_ = seen; }
    // The next boxes stand against walls on their sides facing `sides` (in the frame, unit
    // axes, at most three; none for none): those faces are inside the walls and left out.
    void setAgainst(std::initializer_list<engine::Vector3> sides);

    // An axis-aligned box (in the frame) between lo and hi, its edges chamfered by `bevel`.
    void box(engine::Vector3 lo, engine::Vector3 hi, float bevel = 0.0f);
    // A prism along x: a gable of `width` x `depth`, eaves at y = base, ridge at base + height.
    void gable(engine::Vector3 center, float width, float depth, float height);
    // An upright cylinder from `base`, `sides` faces around; `capTop`/`capBottom` close it.
    void cylinder(engine::Vector3 base, float radius, float height, int sides, bool capTop = true,
                  bool capBottom = false);
    // A cylinder lying along the frame's x axis (wheels, drums), centred on `center`. `capSide`
    // -1 or 1 closes only that end (a wheel's inner end faces under the car), 0 both.
    void wheel(engine::Vector3 center, float radius, float width, int sides, int capSide = 0);
    // An upright cone from `base` with its tip at base + height.
    void cone(engine::Vector3 base, float radius, float height, int sides);
    // A solid of revolution: (radius, height) pairs from bottom to top, flat-shaded bands.
    void lathe(engine::Vector3 base, std::span<const engine::Vector2> profile, int sides);
    // A low-poly ball (an octahedron subdivided once, pushed out): heads, tree crowns.
    void ball(engine::Vector3 center, engine::Vector3 radii);
    // Its upper half, for a bump whose lower half would sit inside the part under it.
    void dome(engine::Vector3 center, engine::Vector3 radii);
    // One flat quad (corners counter-clockwise seen from the front) and one triangle.
    void quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d);
    void triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);

    // Normals, bounds and the ground shade; the kit is empty afterwards.
    std::shared_ptr<engine::Mesh> finish(float groundShade = 0.7f, float groundShadeHeight = 0.35f);

    size_t vertexCount() const { return mesh_->positions.size(); }

  private:
    engine::Vector3 place(engine::Vector3 local) const;
    uint32_t vertex(engine::Vector3 local, float shade);
    void emitQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                  float lowY);
    void emitTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float lowY);
    // The same, turned round if need be so the face's front looks along `outward`.
    void quadFacing(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                    engine::Vector3 outward, float lowY);
    void triangleFacing(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                        engine::Vector3 outward, float lowY);
    float shadeAt(float y, float lowY) const;
    int sidesOf(int sides) const;
    // lathe() at exactly `sides` sides.
    void bands(engine::Vector3 base, std::span<const engine::Vector2> profile, int sides);
    void shell(engine::Vector3 center, engine::Vector3 radii, bool lowerHalf);
    void dropUndersides();
    std::vector<uint32_t>& indices();

    std::shared_ptr<engine::Mesh> mesh_;
    size_t slot_ = 0;
    engine::Color color_ = engine::Color::white();
    engine::Vector3 origin_;
    engine::Quaternion rotation_ = engine::Quaternion::identity();
    float footShade_ = 0.75f;
    bool coarse_ = false;
    bool seenFromBelow_ = false;
    engine::Vector3 against_[3];
    size_t againstCount_ = 0;
};

}  // namespace scene
