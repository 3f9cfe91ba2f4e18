#pragma once
// The one uniform random generator of the game (xoshiro128**), seedable so that a headless run is a function of its
// seed, with a side stream of the same seed for the interface's own draws. Integer draws include the lower bound and
// exclude the upper one; float draws include both ends.
#include <cstdint>

#include <glm/vec2.hpp>

namespace Engine {

class Random {
public:
    /// Restarts the sequence; the same seed gives the same draws on every machine.
    static void InitState(uint64_t seed);
    /// Back to the state of a program that never seeded the generator (EngineContext::Reset).
    static void ResetState();
    /// An integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float Value();
    /// A point drawn uniformly inside the circle of radius 1.
    static glm::vec2 InsideUnitCircle();
    /// The raw 32-bit draw behind the others.
    static uint32_t NextUInt();

    /// Draws from a side stream, seeded with the same seed but apart from the one above, for what only the
    /// interface shows (a decoration, an offer's draw): whether and when they are drawn leaves every other draw, and
    /// so a seeded run's outcome, as it is. Same bounds as Range.
    static int SideRange(int min, int max);
    static float SideRange(float min, float max);
};

}  // namespace Engine
