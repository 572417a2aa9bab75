#include "scene/models/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace scene {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Height over which a part's foot shade fades out (world units): a hand's width, so small
// parts get a dark foot and tall walls a soft gradient.
constexpr float kFootRange = 0.6f;

Vector3 ringPoint(Vector3 base, float radius, float angle, float y) {
    return {base.x + radius * std::cos(angle), base.y + y, base.z + radius * std::sin(angle)};
}

Vector3 centroid(Vector3 a, Vector3 b, Vector3 c) {
    return (a + b + c) * (1.0f / 3.0f);
}

// True when the quad/triangle a, b, c (counter-clockwise from the front) faces `outward`.
bool facesOut(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    return Vector3::dot(Vector3::cross(c - a, b - a), outward) >= 0.0f;
}

}  // namespace

ModelKit::ModelKit(std::string_view name) : mesh_(std::make_shared<engine::Mesh>()) {
    mesh_->name = std::string(name);
}

void ModelKit::setFrame(Vector3 origin, engine::Quaternion rotation) {
    origin_ = origin;
    rotation_ = rotation;
}

Vector3 ModelKit::place(Vector3 local) const {
    return origin_ + rotation_ * local;
}

std::vector<uint32_t>& ModelKit::indices() {
    if (mesh_->subMeshes.size() <= slot_) {
        mesh_->subMeshes.resize(slot_ + 1);
    }
    return mesh_->subMeshes[slot_].indices;
}

float ModelKit::shadeAt(float y, float lowY) const {
    if (footShade_ >= 1.0f) {
        return 1.0f;
    }
    const float t = std::clamp((y - lowY) / kFootRange, 0.0f, 1.0f);
    return footShade_ + (1.0f - footShade_) * t;
}

void ModelKit::setAgainst(std::initializer_list<Vector3> sides) {
    againstCount_ = 0;
    for (const Vector3& side : sides) {
        if (againstCount_ < std::size(against_)) {
            against_[againstCount_++] = side;
        }
    }
}

int ModelKit::sidesOf(int sides) const {
    return coarse_ ? std::max(5, (sides + 1) / 2) : sides;
}

uint32_t ModelKit::vertex(Vector3 local, float shade) {
    const auto index = static_cast<uint32_t>(mesh_->positions.size());
    mesh_->positions.push_back(place(local));
    mesh_->uv0.push_back({0, 0});
    mesh_->colors.push_back({color_.r * shade, color_.g * shade, color_.b * shade, color_.a});
    return index;
}

// Corners counter-clockwise seen from the front; the engine draws clockwise triangles as
// front faces, hence the index order.
void ModelKit::emitQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float lowY) {
    const uint32_t i0 = vertex(a, shadeAt(a.y, lowY));
    const uint32_t i1 = vertex(b, shadeAt(b.y, lowY));
    const uint32_t i2 = vertex(c, shadeAt(c.y, lowY));
    const uint32_t i3 = vertex(d, shadeAt(d.y, lowY));
    indices().insert(indices().end(), {i0, i2, i1, i0, i3, i2});
}

void ModelKit::emitTriangle(Vector3 a, Vector3 b, Vector3 c, float lowY) {
    const uint32_t i0 = vertex(a, shadeAt(a.y, lowY));
    const uint32_t i1 = vertex(b, shadeAt(b.y, lowY));
    const uint32_t i2 = vertex(c, shadeAt(c.y, lowY));
    indices().insert(indices().end(), {i0, i2, i1});
}

// Generators walk their corners in whichever order the loop gives; these turn a face round
// when it would show its back to `outward`, so every solid part is seen from outside.
void ModelKit::quadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, float lowY) {
    if (facesOut(a, b, c, outward)) {
        emitQuad(a, b, c, d, lowY);
    } else {
        emitQuad(a, d, c, b, lowY);
    }
}

void ModelKit::triangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, float lowY) {
    if (facesOut(a, b, c, outward)) {
        emitTriangle(a, b, c, lowY);
    } else {
        emitTriangle(a, c, b, lowY);
    }
}

void ModelKit::quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    emitQuad(a, b, c, d, std::min({a.y, b.y, c.y, d.y}));
}

void ModelKit::triangle(Vector3 a, Vector3 b, Vector3 c) {
    emitTriangle(a, b, c, std::min({a.y, b.y, c.y}));
}

void ModelKit::box(Vector3 lo, Vector3 hi, float bevel) {
    const Vector3 center = (lo + hi) * 0.5f;
    const float lowY = lo.y;
    const float b = coarse_ ? 0.0f
                            : std::clamp(bevel, 0.0f,
                                         0.49f * std::min({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}));
    auto out = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
        const Vector3 outward = (p0 + p1 + p2 + p3) * 0.25f - center;
        constexpr float kFacingWall = 0.999f;
        for (size_t i = 0; i < againstCount_; ++i) {
            if (Vector3::dot(outward.normalized(), against_[i]) > kFacingWall) {
                return;
            }
        }
        quadFacing(p0, p1, p2, p3, outward, lowY);
    };
    auto outTri = [&](Vector3 p0, Vector3 p1, Vector3 p2) {
        triangleFacing(p0, p1, p2, centroid(p0, p1, p2) - center, lowY);
    };
    // The point of the chamfered box at the corner (sx, sy, sz) in {-1, 1}^3, pulled in by the
    // bevel along the axes listed in `in` (bit 0 x, 1 y, 2 z).
    auto corner = [&](int sx, int sy, int sz, int in) {
        Vector3 p{sx > 0 ? hi.x : lo.x, sy > 0 ? hi.y : lo.y, sz > 0 ? hi.z : lo.z};
        if (in & 1)
            p.x -= static_cast<float>(sx) * b;
        if (in & 2)
            p.y -= static_cast<float>(sy) * b;
        if (in & 4)
            p.z -= static_cast<float>(sz) * b;
        return p;
    };
    // Faces: each axis face pulled in along the two other axes.
    for (int s = -1; s <= 1; s += 2) {
        out(corner(s, -1, -1, 6), corner(s, 1, -1, 6), corner(s, 1, 1, 6), corner(s, -1, 1, 6));
        out(corner(-1, s, -1, 5), corner(1, s, -1, 5), corner(1, s, 1, 5), corner(-1, s, 1, 5));
        out(corner(-1, -1, s, 3), corner(1, -1, s, 3), corner(1, 1, s, 3), corner(-1, 1, s, 3));
    }
    if (b <= 0.0f) {
        return;
    }
    // Edges: a strip between the two faces that meet there; corners: one triangle each.
    for (int s1 = -1; s1 <= 1; s1 += 2) {
        for (int s2 = -1; s2 <= 1; s2 += 2) {
            // Along x (faces y and z meet).
            out(corner(-1, s1, s2, 5), corner(1, s1, s2, 5), corner(1, s1, s2, 3),
                corner(-1, s1, s2, 3));
            // Along y (faces x and z meet).
            out(corner(s1, -1, s2, 6), corner(s1, 1, s2, 6), corner(s1, 1, s2, 3),
                corner(s1, -1, s2, 3));
            // Along z (faces x and y meet).
            out(corner(s1, s2, -1, 6), corner(s1, s2, 1, 6), corner(s1, s2, 1, 5),
                corner(s1, s2, -1, 5));
        }
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sy = -1; sy <= 1; sy += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                outTri(corner(sx, sy, sz, 6), corner(sx, sy, sz, 5), corner(sx, sy, sz, 3));
            }
        }
    }
}

void ModelKit::gable(Vector3 center, float width, float depth, float height) {
    const float w = width * 0.5f;
    const float d = depth * 0.5f;
    const float y0 = center.y;
    const float y1 = center.y + height;
    const Vector3 mid{center.x, y0 + height / 3.0f, center.z};
    const Vector3 frontLo0{center.x - w, y0, center.z - d};
    const Vector3 frontLo1{center.x + w, y0, center.z - d};
    const Vector3 backLo0{center.x - w, y0, center.z + d};
    const Vector3 backLo1{center.x + w, y0, center.z + d};
    const Vector3 ridge0{center.x - w, y1, center.z};
    const Vector3 ridge1{center.x + w, y1, center.z};
    auto out = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
        quadFacing(p0, p1, p2, p3, (p0 + p1 + p2 + p3) * 0.25f - mid, y0);
    };
    auto outTri = [&](Vector3 p0, Vector3 p1, Vector3 p2) {
        triangleFacing(p0, p1, p2, centroid(p0, p1, p2) - mid, y0);
    };
    out(frontLo0, frontLo1, ridge1, ridge0);
    out(backLo1, backLo0, ridge0, ridge1);
    outTri(frontLo0, ridge0, backLo0);
    outTri(frontLo1, backLo1, ridge1);
    out(frontLo0, backLo0, backLo1, frontLo1);
}

void ModelKit::cylinder(Vector3 base, float radius, float height, int sides, bool capTop,
                        bool capBottom) {
    sides = sidesOf(sides);
    const Vector2 profile[2] = {{radius, 0.0f}, {radius, height}};
    bands(base, profile, sides);
    const float step = kTwoPi / static_cast<float>(sides);
    const float lowY = base.y;
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        if (capTop) {
            const Vector3 c{base.x, base.y + height, base.z};
            triangleFacing(c, ringPoint(base, radius, a0, height),
                           ringPoint(base, radius, a1, height), Vector3::up(), lowY);
        }
        if (capBottom) {
            triangleFacing(base, ringPoint(base, radius, a0, 0), ringPoint(base, radius, a1, 0),
                           Vector3::down(), lowY);
        }
    }
}

void ModelKit::wheel(Vector3 center, float radius, float width, int sides, int capSide) {
    sides = sidesOf(sides);
    const float step = kTwoPi / static_cast<float>(sides);
    const float h = width * 0.5f;
    const float lowY = center.y - radius;
    auto at = [&](float angle, float x) {
        return Vector3{center.x + x, center.y + radius * std::sin(angle),
                       center.z + radius * std::cos(angle)};
    };
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        Vector3 q[4] = {at(a0, -h), at(a1, -h), at(a1, h), at(a0, h)};
        const Vector3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        const Vector3 radial{0, mid.y - center.y, mid.z - center.z};
        quadFacing(q[0], q[1], q[2], q[3], radial, lowY);
        for (int s = -1; s <= 1; s += 2) {
            if (capSide == -s) {
                continue;
            }
            const Vector3 c{center.x + h * static_cast<float>(s), center.y, center.z};
            triangleFacing(c, at(a0, h * static_cast<float>(s)), at(a1, h * static_cast<float>(s)),
                           {static_cast<float>(s), 0, 0}, lowY);
        }
    }
}

void ModelKit::cone(Vector3 base, float radius, float height, int sides) {
    const Vector2 profile[2] = {{radius, 0.0f}, {0.0f, height}};
    bands(base, profile, sidesOf(sides));
}

void ModelKit::lathe(Vector3 base, std::span<const Vector2> profile, int sides) {
    bands(base, profile, sidesOf(sides));
}

void ModelKit::bands(Vector3 base, std::span<const Vector2> profile, int sides) {
    const float step = kTwoPi / static_cast<float>(sides);
    const float lowY = base.y + (profile.empty() ? 0.0f : profile.front().y);
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vector2 p0 = profile[k];
        const Vector2 p1 = profile[k + 1];
        // The band's outward normal in the profile plane: radial (dy) and vertical (-dr).
        const float radialOut = p1.y - p0.y;
        const float upOut = -(p1.x - p0.x);
        for (int i = 0; i < sides; ++i) {
            const float a0 = step * static_cast<float>(i);
            const float a1 = a0 + step;
            const float am = a0 + step * 0.5f;
            const Vector3 outward{radialOut * std::cos(am), upOut, radialOut * std::sin(am)};
            Vector3 q[4] = {ringPoint(base, p0.x, a0, p0.y), ringPoint(base, p0.x, a1, p0.y),
                            ringPoint(base, p1.x, a1, p1.y), ringPoint(base, p1.x, a0, p1.y)};
            // A band that closes to a point at either end is a triangle.
            if (p1.x <= 0.0f) {
                triangleFacing(q[0], q[1], q[2], outward, lowY);
            } else if (p0.x <= 0.0f) {
                triangleFacing(q[0], q[2], q[3], outward, lowY);
            } else {
                quadFacing(q[0], q[1], q[2], q[3], outward, lowY);
            }
        }
    }
}

void ModelKit::ball(Vector3 center, Vector3 radii) {
    shell(center, radii, true);
}

void ModelKit::dome(Vector3 center, Vector3 radii) {
    shell(center, radii, false);
}

void ModelKit::shell(Vector3 center, Vector3 radii, bool lowerHalf) {
    // An octahedron's faces split into four, each new point pushed onto the ellipsoid; the
    // coarse kit keeps the octahedron. The first four faces are the upper half.
    const Vector3 axis[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                             {0, 4, 3}, {4, 1, 3}, {1, 5, 3}, {5, 0, 3}};
    auto onShell = [&](Vector3 unit) {
        const Vector3 n = unit.normalized();
        return Vector3{center.x + n.x * radii.x, center.y + n.y * radii.y,
                       center.z + n.z * radii.z};
    };
    // The dome shades as the whole ball would: same foot, same look.
    const float lowY = center.y - radii.y;
    auto emit = [&](Vector3 a, Vector3 b, Vector3 c) {
        triangleFacing(a, b, c, centroid(a, b, c) - center, lowY);
    };
    const size_t count = lowerHalf ? std::size(faces) : std::size(faces) / 2;
    for (size_t i = 0; i < count; ++i) {
        const Vector3 a = axis[faces[i][0]];
        const Vector3 b = axis[faces[i][1]];
        const Vector3 c = axis[faces[i][2]];
        if (coarse_) {
            emit(onShell(a), onShell(b), onShell(c));
            continue;
        }
        const Vector3 ab = (a + b) * 0.5f;
        const Vector3 bc = (b + c) * 0.5f;
        const Vector3 ca = (c + a) * 0.5f;
        emit(onShell(a), onShell(ab), onShell(ca));
        emit(onShell(ab), onShell(b), onShell(bc));
        emit(onShell(ca), onShell(bc), onShell(c));
        emit(onShell(ab), onShell(bc), onShell(ca));
    }
}

// Every camera looks down on the town from 20 units up or more, so a face looking straight
// down (a bottom on the ground, a cabin's floor on a car's body, a car's underside) shows
// only its back to it and is never drawn: leaving it out saves its triangles.
void ModelKit::dropUndersides() {
    constexpr float kStraightDown = -0.999f;
    const std::vector<Vector3>& at = mesh_->positions;
    for (engine::SubMesh& sub : mesh_->subMeshes) {
        std::vector<uint32_t>& idx = sub.indices;
        size_t kept = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vector3 a = at[idx[t]];
            const Vector3 n = Vector3::cross(at[idx[t + 1]] - a, at[idx[t + 2]] - a);
            const float length = n.magnitude();
            if (length > 0.0f && n.y / length < kStraightDown) {
                continue;
            }
            idx[kept++] = idx[t];
            idx[kept++] = idx[t + 1];
            idx[kept++] = idx[t + 2];
        }
        idx.resize(kept);
    }
}

std::shared_ptr<engine::Mesh> ModelKit::finish(float groundShade, float groundShadeHeight) {
    if (groundShade < 1.0f && groundShadeHeight > 0.0f) {
        for (size_t i = 0; i < mesh_->positions.size(); ++i) {
            const float t = std::clamp(mesh_->positions[i].y / groundShadeHeight, 0.0f, 1.0f);
            const float shade = groundShade + (1.0f - groundShade) * t;
            engine::Color& c = mesh_->colors[i];
            c = {c.r * shade, c.g * shade, c.b * shade, c.a};
        }
    }
    if (!seenFromBelow_) {
        dropUndersides();
    }
    mesh_->recalculateNormals();
    mesh_->recalculateBounds();
    auto done = std::move(mesh_);
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = done->name;
    return done;
}

}  // namespace scene
