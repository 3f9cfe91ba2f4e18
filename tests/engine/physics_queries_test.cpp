// Line and ray casts (first hit, all hits) and circle overlaps into a caller's buffer, each with a layer mask.
#include <gtest/gtest.h>

#include <array>

#include "support/physics_fixture.h"

using namespace Engine;

namespace {

// SetUp() lays a unit and two buildings in a row along the x axis, and the tests cast along that
// row or lay circles on it and compare names, distances and counts. A single cast returns a hit
// that converts to false when nothing was met; the "all" casts and the circle overlap write into
// an array and return how many entries they filled. Expected numbers follow from the ball's radius
// of 0.5 and the buildings' half width of 1. Queries see changes to colliders without a step in
// between.
constexpr uint32_t kObstacles = LayerMask::OfLayer(TestSupport::TestLayers::kDefault);
constexpr uint32_t kUnits =
    LayerMask::OfLayer(TestSupport::TestLayers::kUnit) | LayerMask::OfLayer(TestSupport::TestLayers::kUnitNoclip);

class PhysicsQueriesTest : public TestSupport::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Along the x axis: a unit at x = 2, a building from x = 4 to 6, another from x = 8 to 10.
        unit = MakeBall("unit", {2, 0}, TestSupport::TestLayers::kUnit);
        near = MakeBox("near", {5, 0}, {2, 2}, TestSupport::TestLayers::kDefault);
        far = MakeBox("far", {9, 0}, {2, 2}, TestSupport::TestLayers::kDefault);
        Step();
    }
    // The hit is tested first, because a miss has no collider to take a name from.
    static std::string NameOf(const RaycastHit2D& hit) { return hit ? hit.collider->gameObject().name() : "none"; }

    GameObject* unit = nullptr;
    GameObject* near = nullptr;
    GameObject* far = nullptr;
};

TEST_F(PhysicsQueriesTest, LinecastFindsTheFirstColliderOnTheMaskedLayers) {
    struct Case {
        uint32_t mask;
        const char* expected;
        float distance;
    };
    const Case cases[] = {
        {LayerMask::kAll, "unit", 1.5f},
        {kObstacles, "near", 4.0f},
        {kUnits, "unit", 1.5f},
        {LayerMask::OfLayer(TestSupport::TestLayers::kBonus), "none", 0},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Linecast({0, 0}, {20, 0}, c.mask);
        EXPECT_EQ(NameOf(hit), c.expected) << std::hex << c.mask;
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        EXPECT_NEAR(hit.fraction, c.distance / 20, 0.001f);
        EXPECT_NEAR(hit.point.x, c.distance, 0.02f);
        // The cast runs towards +x, so the face it meets looks back along -x.
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    }
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {3.9f, 0}, kObstacles)) << "the line ends before the building";
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {20, 0}, kObstacles).rigidbody(), nullptr) << "a building has no body";
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {20, 0}).rigidbody(), unit->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsQueriesTest, RaycastAndLinecastAllReportEveryHitNearestFirst) {
    std::array<RaycastHit2D, 8> hits;
    // Seen from x = 20 the order turns round: the far building's right side at 10 is 10 away, the
    // near one's at 6 is 14 away, and the unit comes last.
    int count = Physics2D::LinecastAll({20, 0}, {0, 0}, hits);  // from the other end
    ASSERT_EQ(count, 3);
    EXPECT_EQ(NameOf(hits[0]), "far");
    EXPECT_EQ(NameOf(hits[1]), "near");
    EXPECT_EQ(NameOf(hits[2]), "unit");
    EXPECT_NEAR(hits[0].distance, 10, 0.02f);

    // Distances are in world units, not in multiples of the direction: an unscaled {3, 0} would
    // report 4 / 3 here instead of 4.
    count = Physics2D::RaycastAll({0, 0}, {3, 0}, 100, hits, kObstacles);  // direction need not be unit length
    ASSERT_EQ(count, 2);
    EXPECT_EQ(NameOf(hits[0]), "near");
    EXPECT_NEAR(hits[0].distance, 4, 0.02f);

    std::array<RaycastHit2D, 1> one;
    // When the array is too small the nearest hit is the one kept.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, one), 1) << "only as many as fit";
    EXPECT_EQ(NameOf(one[0]), "unit");

    // A length of 7 reaches the building at 4 but not the one at 8.
    EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {1, 0}, 7, kObstacles)), "near");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.9f, kObstacles)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 100)) << "nothing above";
    // A zero vector cannot be normalized, so the result is a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100)) << "no direction, no ray";
}

TEST_F(PhysicsQueriesTest, ACastStartingInsideAColliderHitsItAtDistanceZero) {
    const RaycastHit2D hit = Physics2D::Linecast({5, 0}, {20, 0}, kObstacles);
    EXPECT_EQ(NameOf(hit), "near");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, glm::vec2(5, 0));
    // No surface is crossed on the way in, so the normal is the reverse of the cast direction, and
    // the point is the start itself.
    EXPECT_EQ(hit.normal, glm::vec2(-1, 0));
    std::array<RaycastHit2D, 8> hits;
    // The collider around the start takes the first entry, and the cast still goes on to the next
    // building.
    ASSERT_EQ(Physics2D::LinecastAll({5, 0}, {20, 0}, hits, kObstacles), 2);
    EXPECT_EQ(NameOf(hits[1]), "far");
}

TEST_F(PhysicsQueriesTest, CastsSkipDisabledInactiveAndDestroyedColliders) {
    near->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {20, 0}, kObstacles)), "far");
    near->GetComponent<BoxCollider2D>()->SetEnabled(true);
    near->SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {20, 0}, kObstacles)), "far");
    near->SetActive(true);
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {20, 0}, kObstacles)), "near");
    // No step runs before the next cast, so the object must drop out of queries as soon as it is
    // destroyed.
    GameObject::Destroy(near);
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {20, 0}, kObstacles)), "far") << "a dying object is none";
}

TEST_F(PhysicsQueriesTest, TriggersCountUnlessQueriesAreToldToSkipThem) {
    // The zone covers x 0.5 to 1.5, in front of the unit, so it is hit first while triggers count.
    MakeBox("zone", {1, 0}, {1, 1}, TestSupport::TestLayers::kBonus, /*trigger*/ true);
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {20, 0})), "zone");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {20, 0})), "unit");
    std::array<Collider2D*, 4> found{};
    // The circle covers x 0.8 to 1.2, where only the trigger lies.
    EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 0.2f, found), 0);
}

TEST_F(PhysicsQueriesTest, OverlapCircleFillsTheCallersBufferByColliderId) {
    // Twenty units in a row around x = 20; the explosion buffer of the game holds 16.
    std::vector<GameObject*> crowd;
    crowd.reserve(20);
    for (int i = 0; i < 20; ++i)
        crowd.push_back(
            MakeBall("m" + std::to_string(i), {20 + 0.1f * static_cast<float>(i), 30}, TestSupport::TestLayers::kUnit));
    std::array<Collider2D*, 16> found{};
    // All twenty balls, at x 20 to 21.9, lie within the radius, so four must be left out. The id
    // decides and not the distance: m0 is 1.0 from the centre and is kept, m16 is only 0.6 away
    // and is dropped.
    const int count = Physics2D::OverlapCircle({21, 30}, 5, found, kUnits);
    ASSERT_EQ(count, 16);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(&found[static_cast<size_t>(i)]->gameObject(), crowd[static_cast<size_t>(i)]) << "lowest ids kept";

    std::array<Collider2D*, 4> small{};
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.1f, small, kUnits), 1) << "the unit at x = 2";
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.1f, small, kObstacles), 0) << "masked out";
    EXPECT_EQ(Physics2D::OverlapCircle({3.0f, 0}, 0.6f, small), 1) << "edges: the building starts at 4";
    // The right edge is now at 4.05, just inside the building, while the radius of 0.6 above ended
    // at 3.6.
    EXPECT_EQ(Physics2D::OverlapCircle({3.0f, 0}, 1.05f, small), 2);
    // The centre lies inside the unit, yet a radius of 0 still finds nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0, small), 0) << "an empty circle overlaps nothing";
}

TEST_F(PhysicsQueriesTest, OverlapPointOfACollider) {
    EXPECT_TRUE(near->GetComponent<BoxCollider2D>()->OverlapPoint({5.5f, 0.5f}));
    EXPECT_FALSE(near->GetComponent<BoxCollider2D>()->OverlapPoint({3.5f, 0}));
    EXPECT_TRUE(unit->GetComponent<CircleCollider2D>()->OverlapPoint({2.4f, 0}));
}

}  // namespace
