// The first level drawn within its triangle budget: the most triangles the main camera sees
// in any frame by day (home screen and the day's view), on the camera's flight down at dusk,
// and by night once the camera is down by the character, then on a walk round the station
// and every house. Counted the way the renderer culls, without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NightFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTriangles.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr size_t kDayTriangles = 8000;
// Walking through the middle of the town too, where the camera sees all four houses near,
// three lamp cones, the transformer and the carried cable at once.
constexpr size_t kNightTriangles = 6000;

class TriangleBudgetTest : public nighttest::NightFixture {
  protected:
    size_t seen() const { return engine::FrameTriangles::seenBy(*engine::Camera::main()); }

    // Steps for `seconds`, keeping the most seen in a frame.
    void watch(double seconds, size_t& most) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            rig.step();
            most = std::max(most, seen());
        }
    }

    // Walks up to `to`, keeping the most seen in a frame on the way.
    void walkWatching(engine::Vector3 to, size_t& most) {
        walkTo(to, [&] {
            most = std::max(most, seen());
            const engine::Vector3 d = at() - to;
            return d.x * d.x + d.z * d.z < 9.0f;
        });
    }
};

TEST_F(TriangleBudgetTest, FirstLevelByDayAndNight) {
    // From the first frame drawn: the level is built during it.
    rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);
    size_t day = 0;
    watch(1.0, day);
    play();
    watch(3.0, day);
    EXPECT_LE(day, kDayTriangles);

    TimeController::Instance->currentTime += TimeController::HoursToSpan(13.0);
    // The flight down starts where the day camera stands and sees the whole town as it
    // does, the lamps' cones and the night's guide lit: the day's budget.
    size_t flight = 0;
    watch(1.0, flight);
    EXPECT_LE(flight, kDayTriangles);
    size_t night = 0;
    watch(2.0, night);
    EXPECT_GT(night, 0u);
    EXPECT_LE(night, kNightTriangles);
    size_t walk = 0;
    walkWatching({-13.0f, 0, 80.0f}, walk);
    walkWatching(scene::tuning::kTransformerPos, walk);
    int houses = 0;
    for (; engine::SceneObject* house = rig.scene().find("House" + std::to_string(houses));
         ++houses) {
        walkWatching(house->transform().position() + engine::Vector3{0, 0, -5.0f}, walk);
    }
    EXPECT_GE(houses, 4);
    EXPECT_LE(walk, kNightTriangles);
    RecordProperty("day", static_cast<int>(day));
    RecordProperty("night", static_cast<int>(night));
    RecordProperty("walk", static_cast<int>(walk));
    RecordProperty("flight", static_cast<int>(flight));
}

// The sun's halo is a flat disc: only the face toward the camera is drawn, and the camera
// never sees its back, so it has no other.
TEST_F(TriangleBudgetTest, TheSunsHaloHasOnlyItsFaceTowardTheCamera) {
    launch();
    engine::SceneObject* halo = rig.scene().find("SunHalo");
    ASSERT_NE(halo, nullptr);
    const auto* renderer = halo->component<engine::MeshRenderer>();
    const engine::Mesh& mesh = *halo->component<engine::MeshFilter>()->mesh;
    const engine::Matrix4x4 toWorld = renderer->localToWorld();
    const engine::Vector3 eye = engine::Camera::main()->transform().position();
    ASSERT_FALSE(mesh.subMeshes.empty());
    const std::vector<uint32_t>& idx = mesh.subMeshes[0].indices;
    ASSERT_FALSE(idx.empty());
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const engine::Vector3 a = toWorld.multiplyPoint(mesh.positions[idx[t]]);
        const engine::Vector3 b = toWorld.multiplyPoint(mesh.positions[idx[t + 1]]);
        const engine::Vector3 c = toWorld.multiplyPoint(mesh.positions[idx[t + 2]]);
        // The engine's front: cross(b - a, c - a).
        EXPECT_GT(engine::Vector3::dot(engine::Vector3::cross(b - a, c - a), eye - a), 0.0f)
            << "triangle " << t / 3;
    }
}

}  // namespace
