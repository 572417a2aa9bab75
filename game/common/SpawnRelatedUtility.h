#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Formations for scene set-ups: lists of positions laid out as hexagons, circles, half
// circles, parallelograms, triangles, staggered rectangles, rings and a half bow. Every
// generator appends to a caller-owned list through Extensions::ListAdds, so a position already
// in the list (exact equality) is not added twice. The arithmetic is single precision in the
// written order, so a formation is the same on every target.
//
// The hexagon lattice: for a cell radius R, point (i, j) lies at
// (R * 3 * 0.5 * i, R * 1.7320508 * (i * 0.5 + j)), a hexagon's width apart along i.
//
// Counts outside what a caller would pass (negative sizes, a ring formation before its set-up)
// append nothing and leave the list as it is.
class SpawnRelatedUtility : public engine::Component {
  public:
    // Parent of the cell objects GenHexShape makes (none: they are made at the root).
    engine::Ref<engine::Transform> parentObj;
    // Request flag: the next frame step lays out the hexagon into HexPos and clears it. In the
    // scene editor this made the hexagon an editing tool; here the scene content sets it.
    bool GenerateHex = false;
    std::vector<engine::Vector3> HexPos;

    void onFrame() override;

    // A hexagon of 3N^2 + 3N + 1 lattice points in the x-z plane, N = max(height, width),
    // with one child of parentObj per point named "P_" + (list count + 1) at the time it is
    // made. The object is made even when its position was already listed. isPlayer is unused.
    void GenHexShape(float radius, int height, int width, std::vector<engine::Vector3>& positions,
                     bool isPlayer);
    // Limit points on a circle of tmpRradius in the x-y plane, tmpAngle degrees apart,
    // starting at +x.
    void GenSpiralShape(int Limit, float tmpRradius, float tmpAngle,
                        std::vector<engine::Vector3>& positions);
    // arrowlength points over the left half circle, 10 degrees apart from the top (90) down to
    // the bottom (270), then again from the top; each point 0.001 further out than the last
    // so later sweeps stay distinct.
    void GetHalfStart(float radius, int arrowlength, std::vector<engine::Vector3>& positions);
    // The same over the right half circle, from the bottom (270) up to the top (450).
    void GetHalfRightStart(float radius, int arrowlength, std::vector<engine::Vector3>& positions);
    // A parallelogram of (mapWidth + 1) x (mapHeight + 1) lattice points, column by column.
    void GenParrallShape(float hexRadius, int mapHeight, int mapWidth,
                         std::vector<engine::Vector3>& positions);
    // A triangle of (N + 1)(N + 2) / 2 lattice points, N = max(mapHeight, mapWidth); then the
    // whole list, earlier entries included, moves by (-0.5, -0.5, 0).
    void GenTriShape(float hexRadius, int mapHeight, int mapWidth,
                     std::vector<engine::Vector3>& positions);
    // mapWidth columns of mapHeight lattice points, column i shifted down by i / 2 rows so the
    // staggered columns line up into a rectangle; then the whole list, earlier entries
    // included, moves by -1 along x. parentPos is unused.
    void GenRectShape(float hexRadius, int mapHeight, int mapWidth,
                      std::vector<engine::Vector3>& positions, engine::Vector3 parentPos);
    // Sets up the rings (ring k has 4 * 2^k slots at radius 0.03 * tmpRadMul * (0.15 *
    // tmpRadMul + 2k)) and calls DrawSomething(0, 0, positions) count times; a call that fills
    // a ring appends two points. tmpRadNew and ptMult are unused.
    void GenCircleShape(float tmpRadMul, float tmpRadNew, int count, int ptMult,
                        std::vector<engine::Vector3>& positions);
    // Appends the first free ring slot from `index` on, coordinates rounded to hundredths; a
    // full ring moves on to the next, twice as many slots wide, and that appends one more.
    // Gives up (appends nothing more) past rings of kMaxRingSlots slots, which only a
    // degenerate radius (zero or a tiny tmpRadMul, where every slot rounds onto the same
    // point) reaches. Before GenCircleShape has set up the rings it appends nothing.
    void DrawSomething(int index, int ringIndex, std::vector<engine::Vector3>& positions);
    // About _arrowLen points on nine vertical chords of the left half of a disc of radius
    // 0.5, the chords at 90, 100 ... 170 degrees, each from the top of the circle down toward
    // its mirror point. radius is unused.
    void GenHalfBowShape(int _arrowLen, float radius, std::vector<engine::Vector3>& positions);
    // Appends the world position of each listed transform in the local space of
    // allChildParent, one entry per live transform (no duplicate check: one per object).
    void AssignMyPositions(const engine::Transform* allChildParent,
                           const std::vector<engine::Ref<engine::Transform>>& centerT,
                           std::vector<engine::Vector3>& localPositions);
    // The centre of the points' bounding box; the point itself for one, zero for none.
    engine::Vector3 GetCenterPoint(const std::vector<engine::Vector3>& targetsMain);
    // Nearest entry (squared distance, ties keep the earlier) whose object is not active in
    // the hierarchy, or active for GetClosestActiveDoll; nullptr when none qualifies.
    engine::Transform* GetClosestInActiveDoll(
        const std::vector<engine::Ref<engine::Transform>>& ddList, engine::Vector3 fromThis);
    engine::Transform* GetClosestActiveDoll(
        const std::vector<engine::Ref<engine::Transform>>& ddList, engine::Vector3 fromThis);

    static constexpr int kMaxRingSlots = 1 << 16;

  private:
    static engine::Vector3 latticePoint(float radius, int i, int j);

    // Running angle in degrees, shared by DrawSomething and GenHalfBowShape; kept between
    // calls.
    float angle = 0.0f;
    // Ring radius factor of DrawSomething: grows by 2 per ring.
    float _radiusmultiplier = 0.0f;
    // Base ring radius of DrawSomething.
    float radNew = 0.0f;
    // Slots of the first ring.
    int points = 0;
    // Slot multiplier of the current ring: doubles per ring.
    int _pointsmultiplier = 0;
};
