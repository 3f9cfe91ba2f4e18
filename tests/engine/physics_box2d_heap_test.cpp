// Box2D's heap: a step whose island outgrows Box2D's fixed per-step stack asks for its arrays anew in every step; from
// the second such step on they are the blocks Box2D gave back at the end of the one before, not the system heap's.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics2d.h"
#include "support/physics_fixture.h"

using namespace Engine;

namespace {

class PhysicsBox2dHeapTest : public TestSupport::PhysicsTest {};

TEST_F(PhysicsBox2dHeapTest, AnIslandLargerThanTheStackTakesNothingFromTheSystemHeapAfterItsFirstStep) {
    // 30 x 30 discs of radius 0.5, each touching its four neighbours and pressing none: one island of 1740 contacts
    // that stays as it is, whose constraints alone (248 bytes a contact) are four times Box2D's 102400-byte stack.
    constexpr int kSide = 30;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) MakeBall("disc" + std::to_string(x) + "_" + std::to_string(y), {x, y});
    for (int i = 0; i < 3; ++i) Step();
    ASSERT_EQ(Physics2D::TouchingContactCount(), 2 * kSide * (kSide - 1));

    const Physics2D::HeapCounts before = Physics2D::Box2dHeapCounts();
    for (int i = 0; i < 5; ++i) Step();
    const Physics2D::HeapCounts after = Physics2D::Box2dHeapCounts();
    EXPECT_GE(after.requests - before.requests, 5u) << "each step still asks for the arrays the stack cannot hold";
    EXPECT_EQ(after.fromHeap, before.fromHeap) << "and is given kept blocks";
    EXPECT_EQ(Physics2D::TouchingContactCount(), 2 * kSide * (kSide - 1)) << "the same island throughout";
}

}  // namespace
