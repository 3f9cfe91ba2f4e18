// Shuffled views, circular iterators, circles and the small helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "foundation/circle.h"
#include "foundation/list_iterator.h"
#include "foundation/shuffle_list.h"
#include "foundation/utils.h"
#include "support/engine_fixture.h"

using namespace Brimlark;

namespace {

using CollectionsTest = TestSupport::EngineTest;

// Returns 0 to n - 1, so in a source built with it each value equals its own index. The tests rely
// on that when they compare index maps with source values.
std::vector<int> Range(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST_F(CollectionsTest, ShuffleListGrowthKeepsOldPositionsExceptThoseTakenByNewElements) {
    std::vector<int> source = Range(5);
    ShuffleList<int> view(source);
    // Kept as a copy, because the view brings its map up to date when the source changes size and
    // the old order is needed for the comparison.
    const std::vector<int> before = view.IndexMap();
    EXPECT_EQ(std::set<int>(before.begin(), before.end()), std::set<int>({0, 1, 2, 3, 4}));
    source.push_back(5);
    source.push_back(6);
    source.push_back(7);
    // The view was not told about the three new elements. It notices the new size of the source
    // when it is next asked.
    const std::vector<int> after = view.IndexMap();
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(std::set<int>(after.begin(), after.end()), std::set<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    // Every old entry stays at its position, or was pushed out by a new element to a later position.
    for (int i = 0; i < 5; ++i) {
        const int old = before[static_cast<size_t>(i)];
        // For example, {3, 1, 4, 0, 2} may grow to {3, 6, 4, 0, 2, 5, 1, 7}: slot 1 now holds the
        // new index 6, and the displaced 1 has moved to slot 6. The search for it starts at slot 5
        // because it may not land in another old slot.
        if (after[static_cast<size_t>(i)] != old) {
            EXPECT_GE(after[static_cast<size_t>(i)], 5) << "only a new element displaces an old one";
            auto moved = std::find(after.begin() + 5, after.end(), old);
            EXPECT_NE(moved, after.end());
        }
    }
}

// With a map of {6, 2, 0, 7, 4, 1, 3, 5}, cutting the source to five elements must leave {2, 0, 4,
// 1, 3}. The survivors close up and are not shuffled again.
TEST_F(CollectionsTest, ShuffleListShrinkDropsEntriesPastTheEndAndKeepsTheOthersInOrder) {
    std::vector<int> source = Range(8);
    ShuffleList<int> view(source);
    const std::vector<int> before = view.IndexMap();
    source.resize(5);
    std::vector<int> expected;
    for (int v : before)
        if (v < 5) expected.push_back(v);
    EXPECT_EQ(view.IndexMap(), expected);
}

TEST_F(CollectionsTest, ShuffleListIsStableWhileTheCountStaysAndEnumeratesInSourceOrder) {
    std::vector<int> source = Range(10);
    ShuffleList<int> view(source);
    std::vector<int> first, second;
    for (int i = 0; i < view.Count(); ++i) first.push_back(view[i]);
    for (int i = 0; i < view.Count(); ++i) second.push_back(view[i]);
    EXPECT_EQ(first, second);
    // Iterators walk the source in its own order; the shuffled order is reached through the index
    // operator.
    EXPECT_EQ(std::vector<int>(view.begin(), view.end()), source);
    // Ten elements have positions 0 to 9, so 10 is the first one out of range.
    EXPECT_THROW(view.Item(10), std::out_of_range);
    view[0] = 42;  // writes through to the source
    EXPECT_EQ(source[static_cast<size_t>(view.IndexMap()[0])], 42);
}

// The iterator starts on the first element and moves before it returns, so the first next() gives
// 11 and not 10.
TEST_F(CollectionsTest, ListIteratorWrapsBothWays) {
    ListIterator<int> it({10, 11, 12});
    EXPECT_EQ(it.next(), 11);
    EXPECT_EQ(it.next(), 12);
    EXPECT_EQ(it.next(), 10);
    EXPECT_EQ(it.prev(), 12);
}

// An empty component: the test needs nothing but its enabled flag and the game object it sits on.
struct Toggle : Engine::Component {};

// An element counts as inactive when its component is disabled or its game object is switched off.
// Each call moves the position, so the expectations depend on their order: 0 to 1 by plain next, 1
// to 3, 3 round to 0, then backwards from 0 to 3.
TEST_F(CollectionsTest, ListIteratorBehaivorFindsInactiveElementsOrFallsBackToNext) {
    std::vector<Toggle*> toggles;
    toggles.reserve(4);
    for (int i = 0; i < 4; ++i) toggles.push_back(Engine::GameObject::Create()->AddComponent<Toggle>());
    ListIteratorBehaivor<Toggle*> it(toggles);
    EXPECT_EQ(it.nextInactive(), toggles[1]) << "all active: behaves as next";
    toggles[3]->SetEnabled(false);
    EXPECT_EQ(it.nextInactive(), toggles[3]);
    toggles[0]->gameObject().SetActive(false);
    EXPECT_EQ(it.nextInactive(), toggles[0]) << "wraps around";
    EXPECT_EQ(it.prevInactive(), toggles[3]);
}

TEST_F(CollectionsTest, CircleClampsItsRadiusAndOverlapsStrictly) {
    Circle c(1, 2, -3);
    EXPECT_EQ(c.Radius(), 0);
    c.SetRadius(2);
    EXPECT_FLOAT_EQ(c.Magnitude(), Circle::Pi * 4);
    EXPECT_FLOAT_EQ(c.Length(), Circle::Pi * 2);
    EXPECT_TRUE(c.Overlap(glm::vec2(2.9f, 2)));
    EXPECT_FALSE(c.Overlap(glm::vec2(3, 2))) << "on the edge is outside";
    // The centres are 3 apart and the radii add up to 2 + 1 = 3, so the circles only touch. In the
    // next check the distance is 2.9 and they overlap.
    EXPECT_FALSE(c.Overlap(Circle(4, 2, 1)));
    EXPECT_TRUE(c.Overlap(Circle(3.9f, 2, 1)));
}

// The built-in remainder keeps the sign of the value, so -1 % 5 is -1, while Mod gives 4. An exact
// negative multiple such as -10 gives 0.
TEST_F(CollectionsTest, ModIsNeverNegative) {
    struct Case {
        int value, period, expected;
    };
    for (Case c : {Case{-1, 5, 4}, Case{7, 5, 2}, Case{-10, 5, 0}, Case{0, 3, 0}})
        EXPECT_EQ(Mod(c.value, c.period), c.expected) << c.value << " mod " << c.period;
}

// Only the last bracketed part is replaced, so "Unit(a)(b)" keeps its (a). An empty postfix
// removes the old one without adding empty brackets. A name that is nothing but a bracketed part
// is kept whole, since stripping it would leave no name.
TEST_F(CollectionsTest, NamePostfixReplacesATrailingPostfix) {
    struct Case {
        const char* name;
        const char* postfix;
        const char* expected;
    };
    for (Case c :
         {Case{"Unit", "Local", "Unit(Local)"}, Case{"Unit(Local)", "3", "Unit(3)"}, Case{"Unit(Local)", "", "Unit"},
          Case{"(Local)", "3", "(Local)(3)"}, Case{"Unit(a)(b)", "c", "Unit(a)(c)"}})
        EXPECT_EQ(WithNamePostfix(c.name, c.postfix), c.expected) << c.name << " + " << c.postfix;
}

// The result is a pointer, null for an empty list, so callers must test it before reading through
// it.
TEST_F(CollectionsTest, GetRandomOfAnEmptyListIsNone) {
    EXPECT_EQ(GetRandom(std::vector<int>{}), nullptr);
    std::vector<int> one{5};
    EXPECT_EQ(*GetRandom(one), 5);
}

TEST_F(CollectionsTest, ShuffleIsAPermutationAndFollowsTheSeed) {
    std::vector<int> a = Range(20), b = Range(20);
    Engine::Random::InitState(9);
    Shuffle(a);
    // Both shuffles draw from the same global generator. Without seeding it again, the second
    // would continue the sequence and give another order.
    Engine::Random::InitState(9);
    Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting comes after the comparison because it destroys the shuffled order. Getting 0 to 19
    // back shows that no element was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, Range(20));
}

TEST_F(CollectionsTest, RotateTowardsStepsAngleAndLengthAndTakesTheShortWayRound) {
    const float step = 0.1f;
    // The angle goes from 0 towards pi/2 by at most 0.1, and the length from 1 towards 2 by at
    // most 0.5, which gives 1.5.
    glm::vec2 r = RotateTowards({1, 0}, {0, 2}, step, 0.5f);
    EXPECT_NEAR(std::atan2(r.y, r.x), step, 1e-5f);
    EXPECT_NEAR(glm::length(r), 1.5f, 1e-5f);
    // From just above -x to just below it: the short way crosses pi, not zero.
    glm::vec2 across = RotateTowards({std::cos(3.0f), std::sin(3.0f)}, {std::cos(-3.0f), std::sin(-3.0f)}, 0.1f, 1);
    // The gap across pi is 2 * pi - 6, about 0.28, so a step of 0.1 ends near 3.1. Turning the
    // long way would give 2.9. The absolute value allows for atan2 changing sign at pi.
    EXPECT_GT(std::abs(std::atan2(across.y, across.x)), 3.0f);
}

}  // namespace
