/*
 * Turns raw 32-bit draws from two streams in the engine state into integers, floats and points.
 * One seed sets both streams; each draw advances its stream by one step, and RangeOf or ValueOf
 * then maps the bits. Results depend on the order of draws, so an added or removed main draw
 * shifts those after it.
 */
#include "engine/core/random.h"

#include <cmath>

#include "engine/core/engine_state.h"
#include "engine/core/random_state.h"

namespace Engine {
namespace {
using State = RandomState::Stream;
State& Generator() { return CurrentEngineState().random->main; }
/// The side stream, seeded with the same seed but apart from the main one.
State& SideGenerator() { return CurrentEngineState().random->side; }
constexpr uint64_t kSideSalt = 0xD1B54A32D192ED03ull;
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Seed(State& g, uint64_t seed) {
    uint64_t x = seed;
    // SplitMix advances x by reference, so the second call yields different bits; a is computed
    // before b.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g.s[0] = static_cast<uint32_t>(a);
    g.s[1] = static_cast<uint32_t>(a >> 32);
    g.s[2] = static_cast<uint32_t>(b);
    g.s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state maps to itself, and Next would return 0 forever.
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

uint32_t Next(State& state) {
    auto& s = state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is mixed below; the update needs its old value.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RangeOf(uint32_t raw, int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since INT_MAX - INT_MIN overflows int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps the 32-bit draw onto the span without a modulo bias worth caring about in a game.
    const uint64_t draw = (static_cast<uint64_t>(raw) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(draw));
}

// A float holds 24 bits exactly; dividing by 2^24 - 1 makes the top draw exactly 1.
float ValueOf(uint32_t raw) { return static_cast<float>(raw >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace

void Random::InitState(uint64_t seed) {
    Seed(Generator(), seed);
    Seed(SideGenerator(), seed ^ kSideSalt);
}

void Random::ResetState() { *CurrentEngineState().random = RandomState{}; }

uint32_t Random::NextUInt() { return Next(Generator()); }

// An empty range consumes no draw, so the stream stays where it was.
int Random::Range(int min, int max) { return max <= min ? min : RangeOf(NextUInt(), min, max); }

float Random::Value() { return ValueOf(NextUInt()); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::SideRange(int min, int max) { return max <= min ? min : RangeOf(Next(SideGenerator()), min, max); }

float Random::SideRange(float min, float max) { return min + (max - min) * ValueOf(Next(SideGenerator())); }

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace Engine
