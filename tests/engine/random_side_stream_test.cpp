// The side stream of the random generator: draws from it leave the main sequence exactly as it was, it follows the
// seed like the main one, and its bounds are the main stream's.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

using Engine::Random;

// Draws from the main stream and from SideRange() are compared as whole sequences taken after a
// known seed. The generator is static state, so each test seeds it with InitState() first and
// calls ResetState() at the end. Integer ranges leave out the upper bound, while the float check
// allows it.
std::vector<uint32_t> MainDraws(int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::NextUInt());
    return draws;
}

TEST(RandomSideStream, SideDrawsLeaveTheMainSequenceAsItIs) {
    Random::InitState(3);
    const std::vector<uint32_t> alone = MainDraws(20);
    Random::InitState(3);
    std::vector<uint32_t> mixed;
    for (int i = 0; i < 20; ++i) {
        // Both overloads draw before each main draw, so a leak into the main stream would already
        // show in the first values.
        Random::SideRange(0, 5);
        Random::SideRange(0.1f, 0.4f);
        mixed.push_back(Random::NextUInt());
    }
    EXPECT_EQ(mixed, alone);
    Random::ResetState();
}

TEST(RandomSideStream, TheSeedDecidesItAndItIsNotTheMainSequence) {
    const auto sideDraws = [](uint64_t seed) {
        // Seeding inside the lambda makes each call start afresh, so equal seeds can be compared.
        Random::InitState(seed);
        std::vector<int> draws;
        for (int i = 0; i < 32; ++i) draws.push_back(Random::SideRange(0, 1000000));
        return draws;
    };
    EXPECT_EQ(sideDraws(7), sideDraws(7));
    EXPECT_NE(sideDraws(7), sideDraws(8));
    Random::InitState(7);
    std::vector<int> main;
    for (int i = 0; i < 32; ++i) main.push_back(Random::Range(0, 1000000));
    EXPECT_NE(main, sideDraws(7));
    Random::ResetState();
}

TEST(RandomSideStream, DrawsKeepToTheirBounds) {
    Random::InitState(11);
    struct Case {
        int min, max;
    };
    // {2, 3} can only give 2; the empty {5, 5} and the reversed {6, 2} give the minimum, 5 and 6.
    for (const Case c : {Case{0, 5}, Case{-3, 4}, Case{2, 3}, Case{5, 5}, Case{6, 2}}) {
        for (int i = 0; i < 200; ++i) {
            const int draw = Random::SideRange(c.min, c.max);
            if (c.max <= c.min) {
                EXPECT_EQ(draw, c.min);
            } else {
                EXPECT_GE(draw, c.min);
                EXPECT_LT(draw, c.max);
            }
        }
    }
    for (int i = 0; i < 200; ++i) {
        const float draw = Random::SideRange(0.1f, 0.4f);
        EXPECT_GE(draw, 0.1f);
        EXPECT_LE(draw, 0.4f);
    }
    Random::ResetState();
}

}  // namespace
