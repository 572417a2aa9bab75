/*
 * Covers a set of static helpers for lists, particles, placement and see-through walls. The list
 * helpers are tested on plain values and on object references, some of them to destroyed objects.
 * The scene fixture supplies live objects, and a further fixture adds a physics world for the
 * overlap checks. Two pieces of global state are involved, the random generator and the last
 * placed location, and the tests that use them set them to a known value first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Extensions.h"

using engine::Vector3;

// Declared outside the unnamed namespace, because a class inside it would be a different type from
// the one that Extensions can name as a friend.
class ExtensionsTestAccess {
  public:
    static Vector3 lastPlaced() { return Extensions::_lastPlacedObjectLocation; }
    static void resetLastPlaced() { Extensions::_lastPlacedObjectLocation = Vector3::zero(); }
};

namespace {

// Equality is exact: 3 and 3.0001 count as different values and both stay in the list, while a
// repeated value leaves the list as it was.
TEST(ExtensionsListTest, ListAddsSkipsValuesAlreadyListed) {
    struct Case {
        std::vector<Vector3> before;
        Vector3 element;
        std::vector<Vector3> after;
    };
    const Case cases[] = {
        {{}, {1, 2, 3}, {{1, 2, 3}}},
        {{{1, 2, 3}}, {1, 2, 3}, {{1, 2, 3}}},
        {{{1, 2, 3}}, {1, 2, 3.0001f}, {{1, 2, 3}, {1, 2, 3.0001f}}},
        {{{0, 0, 0}, {4, 5, 6}}, {4, 5, 6}, {{0, 0, 0}, {4, 5, 6}}},
    };
    for (const Case& c : cases) {
        std::vector<Vector3> list = c.before;
        Extensions::ListAdds(list, c.element);
        EXPECT_EQ(list, c.after);
    }
}

class ExtensionsSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Loads an empty scene, so that make() has one to create objects in.
        runner.load([](engine::Scene&) {});
    }
    engine::SceneObject& make(const char* name, Vector3 position = {}) {
        engine::SceneObject& o = runner.scene().createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    engine::HeadlessRunner runner;
};

TEST_F(ExtensionsSceneTest, ListRemovesTakesFirstMatchAndAlwaysDropsEmptyReferences) {
    engine::SceneObject& a = make("a");
    engine::SceneObject& b = make("b");
    engine::SceneObject& gone = make("gone");
    std::vector<engine::Ref<engine::SceneObject>> refs = {&a, &gone, &b, &a, &gone};
    runner.scene().destroy(gone);
    // Carries out the destruction, after which both references to this object count as empty.
    runner.step();

    Extensions::ListRemoves(refs, &a);
    // From a, gone, b, a, gone the first a and both empty references go. The later a stays, as one
    // call removes one match.
    EXPECT_EQ(refs, (std::vector<engine::Ref<engine::SceneObject>>{&b, &a}));

    std::vector<engine::SceneObject*> raw = {nullptr, &a, nullptr, &b};
    Extensions::ListRemoves(raw, &gone);  // not listed: only the nulls go
    EXPECT_EQ(raw, (std::vector<engine::SceneObject*>{&a, &b}));

    std::vector<Vector3> values = {{1, 1, 1}, {2, 2, 2}};
    // Plain values have no empty state, so without a match nothing is removed.
    Extensions::ListRemoves(values, Vector3{3, 3, 3});
    EXPECT_EQ(values.size(), 2u);
}

TEST(ExtensionsListTest, ShuffleReachesEveryPermutationInPlace) {
    // A fixed seed makes the draws below repeatable from run to run.
    engine::Random::global().reseed(7);
    std::vector<int> single = {42};
    // The helper returns the list it was given, not a copy, so calls can be chained.
    EXPECT_EQ(&Extensions::Shuffle(single), &single);
    EXPECT_EQ(single, std::vector<int>{42});

    std::set<std::vector<int>> seen;
    for (int draw = 0; draw < 200; ++draw) {
        std::vector<int> three = {1, 2, 3};
        Extensions::Shuffle(three);
        seen.insert(three);
    }
    // Three items have 3! = 6 orders, and 200 draws leave ample room to meet each of them.
    EXPECT_EQ(seen.size(), 6u);

    std::vector<int> empty;
    EXPECT_TRUE(Extensions::Shuffle(empty).empty());
}

TEST_F(ExtensionsSceneTest, ReturnInActiveParticlePrefersAnIdleSystem) {
    auto system = [&](bool playing) {
        auto& p = make("fx").addComponent<engine::ParticleSystem>();
        if (playing) {
            p.play();
        } else {
            p.stop(true);
        }
        return &p;
    };
    engine::ParticleSystem* busy1 = system(true);
    engine::ParticleSystem* busy2 = system(true);
    engine::ParticleSystem* idle = system(false);
    ASSERT_TRUE(busy1->isPlaying());

    const std::vector<engine::ParticleSystem*> mixed = {busy1, busy2, idle};
    EXPECT_EQ(Extensions::ReturnInActiveParticle(mixed), idle);
    const std::vector<engine::ParticleSystem*> allBusy = {busy2, busy1};
    // With no idle system the first entry is reused. busy2 is listed first here to show that list
    // order decides, not creation order.
    EXPECT_EQ(Extensions::ReturnInActiveParticle(allBusy), busy2);
    EXPECT_EQ(Extensions::ReturnInActiveParticle({}), nullptr);
}

TEST(ExtensionsSpatialTest, SpawnAtFixedDistancesRecordsOnlyWhileHeld) {
    // The location is static and outlives a test, so it is cleared before the first check.
    ExtensionsTestAccess::resetLastPlaced();
    Extensions::SpawnAtFixedDistances({1, 2, 3}, false);
    EXPECT_EQ(ExtensionsTestAccess::lastPlaced(), Vector3::zero());
    Extensions::SpawnAtFixedDistances({1, 2, 3}, true);
    // A call with the flag off must not overwrite the location stored by the held call before it.
    Extensions::SpawnAtFixedDistances({9, 9, 9}, false);
    EXPECT_EQ(ExtensionsTestAccess::lastPlaced(), (Vector3{1, 2, 3}));
}

class SeeThroughTest : public ExtensionsSceneTest {
  protected:
    void SetUp() override {
        ExtensionsSceneTest::SetUp();
        runner.engine().addSystem(world);
    }
    // Each wall starts with the original material, so a changed material shows that the helper has
    // touched it.
    engine::MeshRenderer* occluder(Vector3 position, int layer = 0) {
        engine::SceneObject& o = make("wall", position);
        o.setLayer(layer);
        o.addComponent<engine::SphereCollider>();
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.setSharedMaterial(original);
        return &r;
    }
    engine::PhysicsWorld world;
    std::shared_ptr<engine::Material> original = engine::Material::create();
    std::shared_ptr<engine::Material> transparent = engine::Material::create();
    std::vector<engine::Ref<engine::MeshRenderer>> faded;
};

TEST_F(SeeThroughTest, FadesWhatIsNearAndRestoresWhatIsLeftBehind) {
    engine::MeshRenderer* nearWall = occluder({3, 0, 0});
    engine::MeshRenderer* otherLayer = occluder({0, 3, 0}, 5);
    engine::MeshRenderer* farWall = occluder({20, 0, 0});
    // A collider in range but without a renderer has nothing to fade and must be passed over.
    make("bare", {1, 0, 0}).addComponent<engine::SphereCollider>();  // no renderer
    runner.step(0.02f);
    // Bit 0 selects layer 0, so the wall on layer 5 keeps its material although it is as close as
    // the near one.
    const uint32_t mask = 1u << 0;

    Extensions::CheckOverlapWithCamera(faded, original, transparent, Vector3{}, mask);
    // The repeated call must neither list the wall twice nor restore it while it is still in
    // range.
    Extensions::CheckOverlapWithCamera(faded, original, transparent, Vector3{}, mask);
    EXPECT_EQ(faded, (std::vector<engine::Ref<engine::MeshRenderer>>{nearWall}));
    EXPECT_EQ(nearWall->sharedMaterial(), transparent);
    EXPECT_EQ(otherLayer->sharedMaterial(), original);
    EXPECT_EQ(farWall->sharedMaterial(), original);

    // From x = 18 the far wall is 2 units away and the near wall 15. One call has to fade the
    // first and restore the second.
    Extensions::CheckOverlapWithCamera(faded, original, transparent, Vector3{18, 0, 0}, mask);
    EXPECT_EQ(faded, (std::vector<engine::Ref<engine::MeshRenderer>>{farWall}));
    EXPECT_EQ(nearWall->sharedMaterial(), original);

    // Nothing is in range here, so the last wall gets its material back and the list empties.
    Extensions::CheckOverlapWithCamera(faded, original, transparent, Vector3{0, 0, 100}, mask);
    EXPECT_TRUE(faded.empty());
    EXPECT_EQ(farWall->sharedMaterial(), original);
}

TEST_F(ExtensionsSceneTest, ClosestActiveDollSkipsInactiveAndKeepsEarlierTies) {
    engine::SceneObject& off = make("off", {1, 0, 0});
    off.setActive(false);
    engine::Transform* first = &make("first", {0, 2, 0}).transform();
    engine::Transform* tie = &make("tie", {-2, 0, 0}).transform();
    // The inactive object is nearest at distance 1 but does not count. The other two are both at
    // distance 2, so the one listed first wins.
    EXPECT_EQ(Extensions::GetClosestActiveDoll({&off.transform(), first, tie}, Vector3{}), first);
    EXPECT_EQ(Extensions::GetClosestActiveDoll({&off.transform()}, Vector3{}), nullptr);
    EXPECT_EQ(Extensions::GetClosestActiveDoll({}, Vector3{}), nullptr);
}

}  // namespace
