#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"

namespace Pellux::VolumetricLight::Helpers {

// Generators for the shapes a light volume is drawn with. Every call returns a fresh mesh that
// the caller owns (drop the last shared_ptr to free it); nothing is kept between calls. What a
// scene dots over every level comes from SharedSphere instead, made once and never changed.
//
// The arithmetic is single precision in a fixed order, so the same arguments give bit-equal
// vertices on every target. Lengths are scene units, angles degrees.
//
// Arguments outside the shapes' limits (length not above 0, fewer than one vertex per ring,
// fewer than two rings, resolution below 1, a cone half-angle of exactly 90 degrees, or more
// vertices than a 32-bit signed index can name) give a mesh with the shape's name and no
// geometry, so a bad scene value never crashes, hangs or divides by zero.
class MeshBuilder {
  public:
    // A box from z = 0 to z = depth, centred on the z axis; faces point outward and the
    // normals are recalculated from the triangles.
    static std::shared_ptr<engine::Mesh> Box(float depth, float width, float height);
    // An open tube along +z: radius `radius` at z = 0, `baseRadius` at z = length, with
    // lengthVertices rings of circleVertices vertices. The triangles face the axis; the stored
    // normals point away from it.
    static std::shared_ptr<engine::Mesh> HollowCylinder(float length, float radius,
                                                        float baseRadius, int32_t circleVertices,
                                                        int32_t lengthVertices);
    // A closed sphere at the origin, poles on the y axis; resolution is both the vertices per
    // ring and the latitude steps from pole to pole. No UVs.
    static std::shared_ptr<engine::Mesh> Sphere(float radius, int32_t resolution);
    // The same sphere, made once per radius and resolution and handed to every caller after:
    // const, so no owner can change what the others draw. Asking again (the next level)
    // allocates nothing.
    static std::shared_ptr<const engine::Mesh> SharedSphere(float radius, int32_t resolution);
    // The tube with its first ring collapsed to the origin: a cone opening along +z with a
    // half-angle of `angle` degrees.
    static std::shared_ptr<engine::Mesh> HollowCone(float length, float angle,
                                                    int32_t circleVertices, int32_t lengthVertices);
};

}  // namespace Pellux::VolumetricLight::Helpers
