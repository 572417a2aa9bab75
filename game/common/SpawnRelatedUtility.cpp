/*
 * Computes points from angle and lattice formulas and appends them to the caller's list; the
 * hexagon also makes a scene object per cell and is run from onFrame by a request flag. The ring
 * formation keeps state: GenCircleShape resets the ring members, then DrawSomething reads and
 * advances them, using the list itself to see which slots are taken. The half bow writes the same
 * running angle. The triangle and the rectangle shift the whole list after appending, so the order
 * of formations sharing a list matters. The remaining methods convert, measure or search what they
 * are given.
 */
#include "game/common/SpawnRelatedUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "game/common/Extensions.h"

namespace {

// Degrees to radians as the formations have always used it; a different constant moves
// points by a few ulps and breaks the duplicate checks of formations built earlier.
constexpr float kDegToRad = 0.017453292f;
constexpr float kSqrt3 = 1.7320508f;

// Single-precision cosine and sine of an angle in degrees: the angle is converted in float,
// the function evaluated in double and rounded back once.
float cosDeg(float degrees) {
    return static_cast<float>(std::cos(static_cast<double>(degrees * kDegToRad)));
}

float sinDeg(float degrees) {
    return static_cast<float>(std::sin(static_cast<double>(degrees * kDegToRad)));
}

// Rounds to two decimals in double, halves to even: scaled by 100, rounded, scaled back.
// Values too large to carry decimals are left alone.
double round2(double value) {
    // The comparison is negated so that NaN, which fails every comparison, is returned unchanged
    // along with infinities and huge values.
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    const double scaled = value * 100.0;
    double rounded = std::floor(scaled);
    const double fraction = scaled - rounded;
    // An exact half goes up only from an odd floor: 0.125 scales to 12.5 and stays at 12, giving
    // 0.12, while 0.375 scales to 37.5 and goes to 38, giving 0.38. The floor also works below
    // zero: -12.5 floors to -13, which is odd, and ends at -12.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    return rounded / 100.0;
}

float round2f(float value) {
    return static_cast<float>(round2(static_cast<double>(value)));
}

}  // namespace

void SpawnRelatedUtility::onFrame() {
    if (!GenerateHex) {
        return;
    }
    // Size 12 gives 3 * 144 + 36 + 1 = 469 cells. HexPos is not cleared first, so a second request
    // makes its objects again while the positions already listed are not repeated.
    GenHexShape(0.175f, 12, 12, HexPos, false);
    GenerateHex = false;
}

engine::Vector3 SpawnRelatedUtility::latticePoint(float radius, int i, int j) {
    const auto fi = static_cast<float>(i);
    const auto fj = static_cast<float>(j);
    // Keep the order of the factors: the duplicate check compares floats exactly, so a regrouped
    // product could round differently and no longer match points already listed.
    return {radius * 3.0f * 0.5f * fi, radius * kSqrt3 * (fi * 0.5f + fj), 0.0f};
}

void SpawnRelatedUtility::GenHexShape(float radius, int height, int width,
                                      std::vector<engine::Vector3>& positions, bool) {
    const int n = std::max(height, width);
    if (n < 0) {
        return;
    }
    for (int q = -n; q <= n; ++q) {
        // These bounds keep q, r and q + r all within -n..n, which cuts the hexagon out of the
        // skewed lattice. Row q has 2n + 1 - |q| cells: for n = 2, row -2 runs over r = 0..2 and
        // row 0 over r = -2..2.
        const int rFirst = std::max(-n, -q - n);
        const int rLast = std::min(n, n - q);
        for (int r = rFirst; r <= rLast; ++r) {
            // The size is read before this cell's position is appended, so an empty list starts at
            // "P_1". When a position is already listed the size stays put and the next object gets
            // the same name.
            const std::string name = "P_" + std::to_string(positions.size() + 1);
            engine::SceneObject& cell = scene().createObject(name, parentObj.get());
            const engine::Vector3 lattice = latticePoint(radius, r, q);
            // The lattice is computed in x-y; its y becomes z here so the cells lie flat on the
            // ground plane.
            const engine::Vector3 position{lattice.x, 0.0f, lattice.y};
            cell.transform().setPosition(position);
            Extensions::ListAdds(positions, position);
        }
    }
}

void SpawnRelatedUtility::GenSpiralShape(int Limit, float tmpRradius, float tmpAngle,
                                         std::vector<engine::Vector3>& positions) {
    float a = 0.0f;
    for (int k = 0; k < Limit; ++k) {
        Extensions::ListAdds(positions, {cosDeg(a) * tmpRradius, sinDeg(a) * tmpRradius, 0.0f});
        // The angle accumulates without wrapping at 360, so points of a second turn are dropped
        // only where they come out exactly equal to earlier ones.
        a += tmpAngle;
    }
}

void SpawnRelatedUtility::GetHalfStart(float radius, int arrowlength,
                                       std::vector<engine::Vector3>& positions) {
    float a = 90.0f;
    float r = radius;
    for (int k = 0; k < arrowlength; ++k) {
        Extensions::ListAdds(positions, {r * cosDeg(a), r * sinDeg(a), 0.0f});
        r += 0.001f;
        a += 10.0f;
        // Both ends belong to the sweep, so one pass is 19 points (90, 100 ... 270). The 20th
        // starts again at 90 with the radius about 0.019 larger, which keeps it from being dropped
        // as a duplicate of the first.
        if (a > 270.0f) {
            a = 90.0f;
        }
    }
}

void SpawnRelatedUtility::GetHalfRightStart(float radius, int arrowlength,
                                            std::vector<engine::Vector3>& positions) {
    float a = 270.0f;
    float r = radius;
    for (int k = 0; k < arrowlength; ++k) {
        Extensions::ListAdds(positions, {r * cosDeg(a), r * sinDeg(a), 0.0f});
        r += 0.001f;
        a += 10.0f;
        // The sweep runs past 360 up to 450, the same direction as 90, so no wrap is needed in the
        // middle; again 19 points per pass.
        if (a > 450.0f) {
            a = 270.0f;
        }
    }
}

void SpawnRelatedUtility::GenParrallShape(float hexRadius, int mapHeight, int mapWidth,
                                          std::vector<engine::Vector3>& positions) {
    // Both bounds are inclusive, so sizes of 0 still give one point, while a negative size skips
    // its loop.
    for (int i = 0; i <= mapWidth; ++i) {
        for (int j = 0; j <= mapHeight; ++j) {
            Extensions::ListAdds(positions, latticePoint(hexRadius, i, j));
        }
    }
}

void SpawnRelatedUtility::GenTriShape(float hexRadius, int mapHeight, int mapWidth,
                                      std::vector<engine::Vector3>& positions) {
    const int n = std::max(mapHeight, mapWidth);
    if (n < 0) {
        return;
    }
    for (int i = 0; i <= n; ++i) {
        // Each column is one point shorter than the last: n = 2 gives 3 + 2 + 1 = 6 points.
        for (int j = 0; j <= n - i; ++j) {
            Extensions::ListAdds(positions, latticePoint(hexRadius, i, j));
        }
    }
    // Centres the triangle on the caller's origin. It moves every entry, the caller's earlier
    // ones too: formations built into one list are meant to move together.
    for (engine::Vector3& p : positions) {
        p.x -= 0.5f;
        p.y -= 0.5f;
    }
}

void SpawnRelatedUtility::GenRectShape(float hexRadius, int mapHeight, int mapWidth,
                                       std::vector<engine::Vector3>& positions, engine::Vector3) {
    if (mapWidth < 0 || mapHeight < 0) {
        return;
    }
    for (int i = 0; i < mapWidth; ++i) {
        // Starting i / 2 rows lower cancels the lattice's upward skew of i * 0.5. Column 2 starts
        // at 1 - 1 = 0 and column 3 at 1.5 - 1 = 0.5, so the columns only alternate by half a row.
        const int offset = i / 2;
        for (int j = -offset; j < mapHeight - offset; ++j) {
            Extensions::ListAdds(positions, latticePoint(hexRadius, i, j));
        }
    }
    // As in GenTriShape, the whole list moves, earlier entries included.
    for (engine::Vector3& p : positions) {
        p.x -= 1.0f;
    }
}

void SpawnRelatedUtility::GenCircleShape(float tmpRadMul, float, int count, int,
                                         std::vector<engine::Vector3>& positions) {
    // tmpRadMul enters both factors, so the first radius grows with its square: 10 gives 1.5 * 0.3
    // = 0.45, and the next ring has 3.5 * 0.3 = 1.05. The running angle needs no reset, because
    // DrawSomething starts at index 0 and multiplies it away.
    _radiusmultiplier = 0.15f * tmpRadMul;
    radNew = 0.03f * tmpRadMul;
    points = 4;
    _pointsmultiplier = 1;
    for (int k = 0; k < count; ++k) {
        DrawSomething(0, 0, positions);
    }
}

void SpawnRelatedUtility::DrawSomething(int index, int ringIndex,
                                        std::vector<engine::Vector3>& positions) {
    for (;;) {
        const int slots = points * _pointsmultiplier;
        // The multipliers are zero until GenCircleShape runs; leaving here also avoids the
        // division by zero below.
        if (slots <= 0) {
            return;
        }
        // The sum is multiplied by the index, so index 0 discards a leftover angle, and retries
        // zero it beforehand. With four slots, index 3 gives (0 + 90) * 3 = 270.
        angle = (angle + 360.0f / static_cast<float>(slots)) * static_cast<float>(index);
        const float rho = radNew * _radiusmultiplier;
        // Rounding makes the exact comparison below workable: the cosine of 90 degrees comes out
        // as a tiny nonzero value and is rounded to 0.
        const engine::Vector3 candidate{round2f(rho * cosDeg(angle)), round2f(rho * sinDeg(angle)),
                                        0.0f};
        if (std::find(positions.begin(), positions.end(), candidate) == positions.end()) {
            Extensions::ListAdds(positions, candidate);
            return;
        }
        angle = 0.0f;
        // Reaching `slots` means the scan has passed the last slot of this ring; the clamp also
        // brings an out-of-range starting index back to an end.
        index = std::clamp(index + 1, 0, slots);
        if (index != slots) {
            continue;
        }
        // The ring is full. Without this bound a radius that rounds every slot onto the same
        // point would double the rings forever.
        if (slots > kMaxRingSlots / 2) {
            return;
        }
        angle = 0.0f;
        _pointsmultiplier *= 2;
        _radiusmultiplier += 2.0f;
        ringIndex += 1;
        // The nested call fills a slot of the new ring, then this loop rescans that ring from 0,
        // since the ring members are shared, and fills another. With four distinct slots taken,
        // the fifth call appends slots 0 and 1 of the eight-slot ring. ringIndex is only counted
        // and does not affect the points.
        DrawSomething(0, ringIndex, positions);
        index = 0;
    }
}

void SpawnRelatedUtility::GenHalfBowShape(int _arrowLen, float,
                                          std::vector<engine::Vector3>& positions) {
    // In 64 bits so that no length overflows; the counts are what 32-bit truncating division
    // gives for any length a caller would pass.
    const int64_t length = int64_t{5} * _arrowLen;
    // The first five chords share about 80 percent of the points and the last four about 20. A
    // length of 100 gives 5 * 16 + 4 * 5 = 100; 33 gives 5 * 5 + 1 and 4 * 1 + 2, so 32, because
    // truncation can lose a point.
    const int64_t base1 = 16 * length / 500;
    const int64_t rem1 = (16 * length / 100) % 5;
    const int64_t base2 = 4 * length / 400;
    const int64_t rem2 = (4 * length / 100) % 4;

    angle = 90.0f;
    const auto chord = [&](int64_t count) {
        if (count > 0) {
            const float x = cosDeg(angle) * 0.5f;
            const float top = sinDeg(angle) * 0.5f;
            const float step =
                std::fabs(top - sinDeg(360.0f - angle) * 0.5f) / static_cast<float>(count);
            for (int64_t k = 0; k < count; ++k) {
                // The mirror point itself is left out: 16 points on the first chord step by 0.0625
                // from 0.5 down to -0.4375.
                Extensions::ListAdds(positions, {x, top - step * static_cast<float>(k), 0.0f});
            }
        }
        // Advances even when the chord got no points, so later chords keep their places.
        angle += 10.0f;
    };
    for (int c = 0; c < 5; ++c) {
        chord(c == 0 ? base1 + rem1 : base1);
    }
    for (int c = 0; c < 4; ++c) {
        chord(c == 0 ? base2 + rem2 : base2);
    }
}

void SpawnRelatedUtility::AssignMyPositions(
    const engine::Transform* allChildParent,
    const std::vector<engine::Ref<engine::Transform>>& centerT,
    std::vector<engine::Vector3>& localPositions) {
    if (allChildParent == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Transform>& entry : centerT) {
        // Empty references are skipped, so indexes in localPositions need not match those in
        // centerT.
        if (const engine::Transform* t = entry.get()) {
            localPositions.push_back(allChildParent->inverseTransformPoint(t->position()));
        }
    }
}

engine::Vector3 SpawnRelatedUtility::GetCenterPoint(
    const std::vector<engine::Vector3>& targetsMain) {
    if (targetsMain.empty()) {
        return engine::Vector3::zero();
    }
    if (targetsMain.size() == 1) {
        return targetsMain.front();
    }
    // Starts as a zero-sized box on a real point, so the origin is not pulled in. The result is
    // not the average: x values 0, 1 and 10 give 5.
    engine::Bounds box{targetsMain.front(), engine::Vector3::zero()};
    for (size_t i = targetsMain.size(); i-- > 0;) {
        box.encapsulate(targetsMain[i]);
    }
    return box.center;
}

namespace {

engine::Transform* closestByActivity(const std::vector<engine::Ref<engine::Transform>>& list,
                                     engine::Vector3 from, bool wantActive) {
    engine::Transform* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::Transform>& entry : list) {
        engine::Transform* candidate = entry.get();
        if (candidate == nullptr) {
            continue;
        }
        const float sqr = (candidate->position() - from).sqrMagnitude();
        // The strict comparison keeps the earlier entry on a tie, and activity is looked up only
        // for a candidate that is nearer.
        if (sqr < bestSqr && candidate->sceneObject().activeInHierarchy() == wantActive) {
            best = candidate;
            bestSqr = sqr;
        }
    }
    return best;
}

}  // namespace

engine::Transform* SpawnRelatedUtility::GetClosestInActiveDoll(
    const std::vector<engine::Ref<engine::Transform>>& ddList, engine::Vector3 fromThis) {
    return closestByActivity(ddList, fromThis, false);
}

engine::Transform* SpawnRelatedUtility::GetClosestActiveDoll(
    const std::vector<engine::Ref<engine::Transform>>& ddList, engine::Vector3 fromThis) {
    // The active search lives in Extensions, so changes to closestByActivity affect only the
    // inactive one.
    return Extensions::GetClosestActiveDoll(ddList, fromThis);
}
