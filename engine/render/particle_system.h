#pragma once
// A small CPU particle system drawn instanced: every live particle is one instance of `mesh` (a small octahedron by
// default) in world space. Particles move in scaled time with gravity and drag, shrink and fade over their life, and
// are emitted in bursts (Emit) or at a steady rate while playing. Simulation runs headless too, so a system's
// particle count is the same with and without a window.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Overrides for one Emit call; unset fields take the system's start values.
struct EmitParams {
    std::optional<glm::vec3> position;  ///< world position (default: the system's position)
    std::optional<glm::vec3> velocity;  ///< world units per second (default: random direction × startSpeed)
    std::optional<glm::vec4> startColor;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    /// Clears every override.
    void Reset() { *this = EmitParams{}; }
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position{0};
        glm::vec3 velocity{0};
        glm::vec4 color{1};
        float size = 1;
        float lifetime = 1;
        float age = 0;
        float spin = 0;
    };

    /// The shape of one particle; nullptr uses the shared octahedron.
    std::shared_ptr<const Mesh> mesh;
    /// Seconds a particle lives, typically 1.
    float startLifetime = 1;
    /// World units per second at emission, typically 5.
    float startSpeed = 5;
    /// Size (diameter, world units) at emission, typically 0.5.
    float startSize = 0.5f;
    /// Colour at emission, RGBA 0..1 (times the renderer's colour).
    glm::vec4 startColor{1, 1, 1, 1};
    /// Acceleration, world units per second²; up is -z, so gravity pulls along +z.
    glm::vec3 gravity{0, 0, 0};
    /// Share of speed lost per second, 0..1 (0: none).
    float drag = 0;
    /// Size multiplier reached at the end of a particle's life (1: constant size).
    float endSizeScale = 0.2f;
    /// Alpha multiplier reached at the end of a particle's life (1: no fade). Below 1 the particles draw blended.
    float endAlpha = 0;
    /// Emission direction and the half angle of the cone around it, degrees (180: every direction).
    glm::vec3 direction{0, 0, -1};
    float spreadAngle = 180;
    /// Particles per second emitted while playing (0: bursts only).
    float rateOverTime = 0;
    /// At most this many live particles; further emissions are dropped.
    int maxParticles = 256;

    /// Emits `count` particles with the start values.
    void Emit(int count);
    /// Emits `count` particles with the given overrides.
    void Emit(const EmitParams& params, int count);
    /// Starts or stops the steady emission (bursts work either way).
    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    /// Removes every live particle.
    void Clear() { _particles.clear(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    void Awake() override;
    void Update() override;
    void UpdateBounds() override;
    void Collect(DrawList& list) const override;

private:
    float NextFloat();  // 0..1 from the system's own generator (the game's random sequence is left alone)
    glm::vec3 RandomDirection();

    std::vector<Particle> _particles;
    bool _playing = false;
    float _emitDebt = 0;
    uint32_t _seed = 0x9E3779B9u;
};

}  // namespace Engine
