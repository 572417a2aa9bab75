// Bounds, Rect and Color: the small value types.
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

using test::near;

// An empty box contains no point, not even the origin. The first point becomes the center with
// zero extents, and the exact comparison allows no rounding error.
TEST(Bounds, EmptyBecomesExactlyTheFirstPoint) {
    Bounds b = Bounds::empty();
    EXPECT_FALSE(b.contains(Vector3::zero()));
    b.encapsulate(Vector3{3, -2, 7});
    EXPECT_EQ(b.center, (Vector3{3, -2, 7}));
    EXPECT_EQ(b.extents, Vector3::zero());

    // Each axis grows on its own: x runs from 3 to 5 and y from -2 to 0, while z extends downwards
    // from 7 to 6, giving the size (2, 2, 1).
    b.encapsulate(Vector3{5, 0, 6});
    EXPECT_EQ(b.min(), (Vector3{3, -2, 6}));
    EXPECT_EQ(b.max(), (Vector3{5, 0, 7}));
    EXPECT_EQ(b.size(), (Vector3{2, 2, 1}));

    // A default Bounds is the origin, so growing it keeps the origin inside.
    Bounds fromOrigin;
    fromOrigin.encapsulate(Vector3{3, -2, 7});
    EXPECT_EQ(fromOrigin.min(), (Vector3{0, -2, 0}));
}

TEST(Bounds, EncapsulateBoundsContainsAndIntersects) {
    Bounds b = Bounds::empty();
    // Merging an empty box must add nothing. If it counted as a point, the later minimum and
    // maximum could be wrong.
    b.encapsulate(Bounds::empty());
    EXPECT_TRUE(b.isEmpty());
    b.encapsulate(Bounds::fromMinMax({0, 0, 0}, {1, 1, 1}));
    // The union takes each face from whichever box reaches further: the minimum y of -1 comes from
    // this box, the maximum y and z of 1 from the previous one.
    b.encapsulate(Bounds::fromMinMax({2, -1, 0}, {3, 0, 0.5f}));
    EXPECT_EQ(b.min(), (Vector3{0, -1, 0}));
    EXPECT_EQ(b.max(), (Vector3{3, 1, 1}));

    EXPECT_TRUE(b.contains({3, 1, 1}));  // faces are inside
    EXPECT_FALSE(b.contains({3.01f, 0, 0}));
    EXPECT_TRUE(b.intersects(Bounds::fromMinMax({3, 1, 1}, {4, 4, 4})));  // touching
    EXPECT_FALSE(b.intersects(Bounds::fromMinMax({3.1f, 0, 0}, {4, 1, 1})));
    EXPECT_FALSE(b.intersects(Bounds::empty()));
    // Each coordinate is clamped to the box separately: 10 drops to 3, 0.5 is already inside, and
    // -4 rises to 0.
    EXPECT_TRUE(near(b.closestPoint({10, 0.5f, -4}), {3, 0.5f, 0}));
}

TEST(Rect, HalfOpenContainsAndStrictOverlap) {
    const Rect r = Rect::fromMinMax({1, 2}, {4, 6});
    EXPECT_EQ(r.size(), (Vector2{3, 4}));
    EXPECT_EQ(r.center(), (Vector2{2.5f, 4}));
    EXPECT_TRUE(r.contains({1, 2}));
    // The maximum edge is outside, so a point on the border of two adjoining rectangles belongs to
    // just one of them.
    EXPECT_FALSE(r.contains({4, 3}));
    EXPECT_FALSE(r.overlaps({4, 2, 1, 1}));  // shares an edge only
    // These four values are a corner and a size, so the rectangle starts at (3.5, 5.5) and shares
    // a 0.5 by 0.5 corner with r.
    EXPECT_TRUE(r.overlaps({3.5f, 5.5f, 2, 2}));
}

TEST(Color, FromHexParsesOrFallsBack) {
    const Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
    // Six digits leave alpha at 1. Hex 80 is 128, hence 128 / 255 rather than exactly one half.
    EXPECT_EQ(Color::fromHex("#FF8000", fallback), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(Color::fromHex("#ff800080", fallback), (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    // The entries cover a missing hash, wrong digit counts, letters that are not hex digits, a
    // trailing space, and a minus sign that a general number parser would accept.
    const char* malformed[] = {"",         "#",       "FF8000",   "FF8000FF",  "#FF800",
                               "#FF80000", "#GG0000", "#FF8000 ", "#FF8000FG", "#-F8000"};
    for (const char* text : malformed) {
        EXPECT_EQ(Color::fromHex(text, fallback), fallback) << '"' << text << '"';
    }
}

TEST(Color, LerpClampsAndOperatorsWorkPerComponent) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::lerp(Color::clear(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::white() * (Color{0.5f, 0.25f, 1, 0}), (Color{0.5f, 0.25f, 1, 0}));
    EXPECT_EQ(Color::red().withAlpha(0.2f).a, 0.2f);
}

}  // namespace
}  // namespace engine
