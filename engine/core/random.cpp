#include "engine/core/random.h"

#include <cmath>

namespace Engine {
namespace {
struct State {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
};
State& Generator() {
    static State state;
    return state;
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    auto& g = Generator();
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g.s[0] = static_cast<uint32_t>(a);
    g.s[1] = static_cast<uint32_t>(a >> 32);
    g.s[2] = static_cast<uint32_t>(b);
    g.s[3] = static_cast<uint32_t>(b >> 32);
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

void Random::ResetState() { Generator() = State{}; }

uint32_t Random::NextUInt() {
    auto& s = Generator().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps the 32-bit draw onto the span without a modulo bias worth caring about in a game.
    const uint64_t draw = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(draw));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace Engine
