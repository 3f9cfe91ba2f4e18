#pragma once
// The random generator's state, a member of the engine state (engine/core/engine_state.h). Only random.cpp and the
// engine state see it.
#include <cstdint>

namespace Engine {

struct RandomState {
    /// One xoshiro128** stream; the default is the state of a program that never seeded it.
    struct Stream {
        uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};
        bool operator==(const Stream&) const = default;
    };
    Stream main;
    Stream side{{0x85A308D3u, 0x13198A2Eu, 0x03707344u, 0xA4093822u}};  // seeded with the same seed, apart from main

    bool operator==(const RandomState&) const = default;
};

}  // namespace Engine
