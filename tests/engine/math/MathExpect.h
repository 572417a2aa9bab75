/*
 * Comparison helpers for the math tests, returning assertion results so that EXPECT_TRUE prints
 * the values on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::test {

inline ::testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // Measures the straight-line distance, so the tolerance bounds the combined error of the three
    // components. A NaN component fails too, because the comparison is then false.
    if (Vector3::distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q are equal here.
inline ::testing::AssertionResult sameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDeg = 0.01f) {
    // The angle between the two is in degrees, so the tolerance means the same for each axis and
    // is easier to judge than a difference in components.
    const float angle = Quaternion::angle(actual, expected);
    if (angle <= toleranceDeg) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " deg: (" << actual.x << ", " << actual.y << ", "
           << actual.z << ", " << actual.w << ") vs (" << expected.x << ", " << expected.y << ", "
           << expected.z << ", " << expected.w << ")";
}

}  // namespace engine::test
