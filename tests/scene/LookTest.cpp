// The scene's generated look: the hour's grade and the meshes' baked occlusion.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/behaviours/SkyGrade.h"
#include "scene/models/MeshFactory.h"

namespace {

using engine::Vector3;
using scene::MeshFactory;
using scene::SkyGrade;

float warmth(const SkyGrade::Look& look) {
    return look.tint.r - look.tint.b;
}

// Warm morning, neutral noon, golden evening, blue night; stars only by night; the day
// wraps round midnight without a jump.
TEST(SkyGradeTest, FollowsTheHour) {
    const SkyGrade::Look morning = SkyGrade::at(7.0f);
    const SkyGrade::Look noon = SkyGrade::at(12.5f);
    const SkyGrade::Look evening = SkyGrade::at(17.6f);
    const SkyGrade::Look night = SkyGrade::at(22.0f);
    EXPECT_GT(warmth(morning), 0.1f);
    EXPECT_NEAR(warmth(noon), 0.0f, 0.02f);
    EXPECT_GT(warmth(evening), warmth(morning));
    EXPECT_LT(warmth(night), -0.2f);
    EXPECT_EQ(noon.night, 0.0f);
    EXPECT_EQ(night.night, 1.0f);
    EXPECT_GT(night.bloom, noon.bloom) << "lit windows glow most by night";
    const SkyGrade::Look late = SkyGrade::at(23.99f);
    const SkyGrade::Look early = SkyGrade::at(0.0f);
    EXPECT_NEAR(late.tint.b, early.tint.b, 0.01f);
    EXPECT_NEAR(SkyGrade::at(24.0f).tint.r, early.tint.r, 1e-5f);
    EXPECT_NEAR(SkyGrade::at(-1.0f).tint.r, SkyGrade::at(23.0f).tint.r, 1e-5f);
}

// Walls darken where they meet the ground and, on a house, where the roof sits on them;
// top faces and the upper wall stay open.
TEST(MeshFactoryTest, BakesContactOcclusion) {
    const auto box = MeshFactory::box({2, 1, 2}, {0, 0.5f, 0});
    ASSERT_EQ(box->occlusion.size(), box->positions.size());
    int bottomEdge = 0;
    for (size_t i = 0; i < box->positions.size(); ++i) {
        const bool side = std::fabs(box->normals[i].y) < 0.5f;
        if (side && box->positions[i].y < 1e-4f) {
            EXPECT_LT(box->occlusion[i], 0.8f);
            ++bottomEdge;
        } else {
            EXPECT_EQ(box->occlusion[i], 1.0f) << "vertex " << i;
        }
    }
    EXPECT_EQ(bottomEdge, 8) << "two corners of each of the four walls";

    const Vector3 size{6, 3.2f, 5};
    const auto house = MeshFactory::house(size, 3);
    ASSERT_EQ(house->occlusion.size(), house->positions.size());
    int underRoof = 0;
    for (size_t i = 0; i < house->positions.size(); ++i) {
        const bool wall = std::fabs(house->normals[i].y) < 0.5f;
        if (wall && std::fabs(house->positions[i].y - size.y) < 1e-4f) {
            EXPECT_LT(house->occlusion[i], 0.9f);
            ++underRoof;
        }
    }
    EXPECT_EQ(underRoof, 8);
}

}  // namespace
