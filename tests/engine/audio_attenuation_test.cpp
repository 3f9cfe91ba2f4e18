// Distance attenuation and stereo balance of positional sound.
#include <gtest/gtest.h>

#include "engine/audio/attenuation.h"

using namespace Engine;

namespace {

// One row of the curve table. The range 10 to 1000 is fixed in the test, so a row only means
// something with that range.
struct AttenuationCase {
    float distance;
    AudioRolloffMode mode;
    float expected;
};

TEST(AudioAttenuation, FullWithinMinimumSilentFromMaximum) {
    // The logarithmic curve is min/distance, rescaled so that it reaches exactly 0 at the maximum.
    // At distance 20 that is 10/20 = 0.5, less the end value 10/1000 = 0.01, over the remaining
    // 0.99, about 0.495. The linear curve at 505 gives (1000 - 505) / 990 = 0.5.
    const AttenuationCase cases[] = {
        {0, AudioRolloffMode::Logarithmic, 1},
        {10, AudioRolloffMode::Logarithmic, 1},
        {1000, AudioRolloffMode::Logarithmic, 0},
        {5000, AudioRolloffMode::Logarithmic, 0},
        {20, AudioRolloffMode::Logarithmic, (0.5f - 0.01f) / 0.99f},
        {0, AudioRolloffMode::Linear, 1},
        {505, AudioRolloffMode::Linear, 0.5f},
        {1000, AudioRolloffMode::Linear, 0},
        {1001, AudioRolloffMode::Linear, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DistanceAttenuation(c.distance, 10, 1000, c.mode), c.expected, 1e-5f)
            << "distance " << c.distance << " mode " << static_cast<int>(c.mode);
}

TEST(AudioAttenuation, FallsSteadilyWithDistance) {
    for (auto mode : {AudioRolloffMode::Logarithmic, AudioRolloffMode::Linear}) {
        // Starting at 1 also checks the first sample, taken at the minimum distance, against full
        // level.
        float previous = 1;
        for (float d = 10; d <= 1000; d += 7) {
            const float a = DistanceAttenuation(d, 10, 1000, mode);
            EXPECT_LE(a, previous);
            previous = a;
        }
    }
}

TEST(AudioAttenuation, DegenerateRangesGiveADefinedAnswer) {
    // The range collapses to a step at 10: 5 is still full and 11 is silent, with no division by a
    // negative span.
    EXPECT_EQ(DistanceAttenuation(5, 10, 3, AudioRolloffMode::Linear), 1) << "max below min counts as min";
    EXPECT_EQ(DistanceAttenuation(11, 10, 3, AudioRolloffMode::Linear), 0);
    EXPECT_EQ(DistanceAttenuation(0, 0, 0, AudioRolloffMode::Logarithmic), 1);
    EXPECT_EQ(DistanceAttenuation(1, 0, 100, AudioRolloffMode::Logarithmic), 0);
}

TEST(AudioSpatialGains, FlatIgnoresPositionAndPositionalBalances) {
    SpatialInput in;
    in.volume = 0.8f;
    in.source = {3000, 0, 0};
    StereoGain flat = SpatialGains(in);
    EXPECT_FLOAT_EQ(flat.left, 0.8f);
    EXPECT_FLOAT_EQ(flat.right, 0.8f);

    in.spatialBlend = 1;
    in.minDistance = 10;
    in.maxDistance = 1000;
    // Five units lie within the minimum distance of 10, so distance takes nothing away and only
    // the balance differs between the ears.
    in.source = {-5, 0, 0};  // on the left
    StereoGain g = SpatialGains(in);
    EXPECT_FLOAT_EQ(g.left, 0.8f);
    EXPECT_LT(g.right, g.left);

    in.source = {0, 5, 0};  // straight ahead
    g = SpatialGains(in);
    EXPECT_FLOAT_EQ(g.left, g.right);

    // The gain is 0.8 * (0.5 flat + 0.5 * 0 positional) = 0.4.
    in.spatialBlend = 0.5f;
    in.source = {3000, 0, 0};  // out of range: only the flat half remains
    g = SpatialGains(in);
    EXPECT_FLOAT_EQ(g.left, 0.4f);
    EXPECT_FLOAT_EQ(g.right, 0.4f);
}

}  // namespace
