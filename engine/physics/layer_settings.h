#pragma once
// The physics layers of a project: a name for each of the 32 layers and which pairs collide. The engine knows no
// names of its own beyond layer 0, "Default", and lets every pair collide; the game configures its table at start-up
// (Physics2D::ConfigureLayers) and Engine::EngineContext::Reset restores this default.
#include <array>
#include <cstdint>
#include <string>

namespace Engine {

struct LayerSettings {
    /// The name of every layer; "" for an unnamed one.
    std::array<std::string, 32> names{"Default"};
    /// Bit b of collides[a] is set when layers a and b collide (kept symmetric by the one who fills it).
    std::array<uint32_t, 32> collides = [] {
        std::array<uint32_t, 32> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }();

    /// Clears the bits of the pair (a, b) both ways. Layers are 0..31.
    void Ignore(int a, int b) {
        collides[static_cast<size_t>(a)] &= ~(1u << b);
        collides[static_cast<size_t>(b)] &= ~(1u << a);
    }
};

}  // namespace Engine
