/*
 * Keeps a tube mesh in step with a rope: the late frame step compares the rope's version with the
 * one last built and, on a change, re-extrudes from the path's points and arc lengths. rebuild()
 * first picks the points that get a ring, then carries a normal from ring to ring while writing
 * vertices. Its vertex layout must agree with buildIndices(), which it calls only when the ring
 * count or sides changes.
 */
#include "engine/rope/RopeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopePath.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Any unit vector at right angles to t.
Vector3 perpendicular(Vector3 t) {
    // A helper nearly parallel to t would give a cross product near zero, so a steep t uses right
    // instead of up.
    const Vector3 helper = std::fabs(t.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::cross(t, helper).normalized();
}
}  // namespace

RopeRenderer::RopeRenderer() : mesh_(std::make_shared<Mesh>()) {
    mesh_->name = "rope tube";
    mesh_->subMeshes.resize(1);
}

// The build state and cached path stay at their defaults, so the copy looks up its own path and
// extrudes afresh.
RopeRenderer::RopeRenderer(const RopeRenderer& other)
    : Component(other),
      radius(other.radius),
      thicknessScale(other.thicknessScale),
      sides(other.sides),
      uvScale(other.uvScale),
      straightTolerance(other.straightTolerance),
      mesh_(std::make_shared<Mesh>()) {
    mesh_->name = other.mesh_->name;
    mesh_->subMeshes.resize(1);
}

RopePath* RopeRenderer::path() {
    if (!path_) {
        path_ = sceneObject().component<RopePath>();
    }
    return path_.get();
}

void RopeRenderer::onEnable() {
    if (MeshFilter* filter = sceneObject().component<MeshFilter>()) {
        filter->mesh = mesh_;
    }
    built_ = false;
}

void RopeRenderer::onLateFrame() {
    RopePath* p = path();
    if (p == nullptr || p->rope() == nullptr) {
        return;
    }
    if (!built_ || builtVersion_ != p->rope()->version()) {
        rebuild();
    }
}

// Greedy: stretches a run from the last kept ring and, when the next point breaks the tolerance,
// keeps the point before it. Points (0,0), (1,0), (2,0), (2,1) at tolerance 0.01 keep 0, 2 and 3,
// since (1,0) lies 0.45 from the line to (2,1). Fewer than two points keep nothing, which empties
// the mesh.
void RopeRenderer::keepRings(const std::vector<Vector3>& points) {
    kept_.clear();
    kept_.reserve(points.size());
    if (points.size() < 2) {
        return;
    }
    kept_.push_back(0);
    for (size_t end = 2; end < points.size(); ++end) {
        if (!withinTolerance(points, kept_.back(), end)) {
            kept_.push_back(end - 1);
        }
    }
    kept_.push_back(points.size() - 1);
}

bool RopeRenderer::withinTolerance(const std::vector<Vector3>& points, size_t from,
                                   size_t to) const {
    if (straightTolerance <= 0.0f) {
        return false;
    }
    const Vector3 a = points[from];
    const Vector3 line = points[to] - a;
    const float length2 = Vector3::dot(line, line);
    for (size_t i = from + 1; i < to; ++i) {
        const Vector3 d = points[i] - a;
        // Clamping measures to the segment rather than the infinite line, so a run that doubles
        // back past its ends is not taken for straight.
        const float t =
            length2 > 0.0f ? std::clamp(Vector3::dot(d, line) / length2, 0.0f, 1.0f) : 0.0f;
        const Vector3 off = d - line * t;
        if (Vector3::dot(off, off) > straightTolerance * straightTolerance) {
            return false;
        }
    }
    return true;
}

void RopeRenderer::buildIndices(size_t rings, size_t ringSize) {
    std::vector<uint32_t>& indices = mesh_->subMeshes[0].indices;
    const size_t faces = static_cast<size_t>(std::max(sides, 3));
    indices.resize((rings > 0 ? rings - 1 : 0) * faces * 6);
    size_t k = 0;
    for (size_t r = 0; r + 1 < rings; ++r) {
        for (size_t s = 0; s < faces; ++s) {
            // No wrap-around is needed for a + 1 because each ring repeats its first vertex: with
            // 8 faces, face 7 joins 7 and 8 to 16 and 17.
            const auto a = static_cast<uint32_t>(r * ringSize + s);
            const auto b = static_cast<uint32_t>((r + 1) * ringSize + s);
            indices[k++] = a;
            indices[k++] = b;
            indices[k++] = a + 1;
            indices[k++] = a + 1;
            indices[k++] = b;
            indices[k++] = b + 1;
        }
    }
    builtRings_ = rings;
    builtSides_ = sides;
}

void RopeRenderer::rebuild() {
    RopePath* p = path();
    if (p == nullptr) {
        return;
    }
    const std::vector<Vector3>& points = p->points();
    const std::vector<float>& arc = p->arcLengths();
    built_ = true;
    if (p->rope() != nullptr) {
        builtVersion_ = p->rope()->version();
    }
    const size_t faces = static_cast<size_t>(std::max(sides, 3));
    const size_t ringSize = faces + 1;
    keepRings(points);
    const size_t rings = kept_.size();
    Mesh& m = *mesh_;
    // Room for a ring at every point: straight runs come and go as the rope moves, and a
    // frame with more rings than any before must not allocate.
    m.positions.reserve(points.size() * ringSize);
    m.normals.reserve(points.size() * ringSize);
    m.uv0.reserve(points.size() * ringSize);
    m.subMeshes[0].indices.reserve(points.size() * faces * 6);
    m.positions.resize(rings * ringSize);
    m.normals.resize(rings * ringSize);
    m.uv0.resize(rings * ringSize);
    if (builtRings_ != rings || builtSides_ != sides) {
        buildIndices(rings, ringSize);
    }
    if (circle_.size() != ringSize) {
        circle_.resize(ringSize);
        for (size_t s = 0; s < ringSize; ++s) {
            const float angle = kTwoPi * static_cast<float>(s) / static_cast<float>(faces);
            circle_[s] = {std::cos(angle), std::sin(angle)};
        }
    }
    const float r = radius * thicknessScale;
    Vector3 normal;
    for (size_t ring = 0; ring < rings; ++ring) {
        const size_t i = kept_[ring];
        // Neighbours on the path, not neighbouring rings, give the direction, so skipped points do
        // not skew a bend; at either end the point itself stands in for the missing neighbour.
        const Vector3 ahead = points[std::min(i + 1, points.size() - 1)];
        const Vector3 behind = points[i > 0 ? i - 1 : 0];
        Vector3 tangent = (ahead - behind).normalized();
        if (tangent.sqrMagnitude() < 0.5f) {
            tangent = Vector3::forward();
        }
        // Carry the previous ring's normal along, so the tube does not twist between rings.
        normal = ring == 0 ? perpendicular(tangent)
                           : (normal - tangent * Vector3::dot(normal, tangent)).normalized();
        // The projection leaves nothing when the path turns straight along the old normal, so the
        // frame starts afresh.
        if (normal.sqrMagnitude() < 0.5f) {
            normal = perpendicular(tangent);
        }
        const Vector3 binormal = Vector3::cross(tangent, normal);
        // The arc length is read at the original point index, so leaving out rings does not shift
        // the texture.
        const float v = arc[i] * uvScale;
        for (size_t s = 0; s <= faces; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(faces);
            // The normal and binormal are perpendicular unit vectors, so out has length 1 and
            // serves directly as the vertex normal.
            const Vector3 out = normal * circle_[s].x + binormal * circle_[s].y;
            const size_t k = ring * ringSize + s;
            m.positions[k] = points[i] + out * r;
            m.normals[k] = out;
            m.uv0[k] = {u, v};
        }
    }
    m.recalculateBounds();
    m.markChanged();
}

}  // namespace engine
