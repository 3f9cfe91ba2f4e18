/*
 * Simulates particles on the CPU and hands each live one to the draw list as an instance. Update
 * emits the steady share first, then ages, moves and removes particles; UpdateBounds boxes what is
 * left, and Collect derives size, alpha and rotation from age without changing the particles. Both
 * Emit overloads end in the same capped loop.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/procedural_meshes.h"

namespace Engine {

void ParticleSystem::Awake() {
    // The low bit is forced on because xorshift never leaves a state of 0.
    _seed = static_cast<uint32_t>(Id() * 2654435761u) | 1u;
    _particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

float ParticleSystem::NextFloat() {
    // xorshift32: visuals only, seeded from the component's id so that runs repeat.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleSystem::RandomDirection() {
    const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 0, -1);
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // A uniform cosine spreads directions evenly over the cone's cap: 180 degrees gives cosines
    // from 1 down to -1, 90 degrees from 1 to 0.
    const float cosTheta = 1 - NextFloat() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = NextFloat() * glm::two_pi<float>();
    // The helper must not lie near the axis, or the cross product would shrink towards zero.
    const glm::vec3 helper = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    const glm::vec3 origin = params.position ? *params.position : transform().position();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = params.velocity ? *params.velocity : RandomDirection() * startSpeed;
        p.color = params.startColor ? *params.startColor : startColor;
        p.size = params.startSize ? *params.startSize : startSize;
        // Keeps the division by lifetime in Collect away from zero.
        p.lifetime = std::max(params.startLifetime ? *params.startLifetime : startLifetime, 1e-3f);
        p.spin = NextFloat() * glm::two_pi<float>();
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (_playing && rateOverTime > 0) {
        // Fractions carry over: at 50 per second and 0.016 s a frame the debt goes to 0.8, then
        // 1.6, which emits 1 and keeps 0.6.
        _emitDebt += rateOverTime * dt;
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        if (whole > 0) Emit(whole);
    }
    // Clamped at 0 so that strong drag stops a particle instead of reversing it: drag 20 over 0.1
    // s would give -1.
    const float keep = std::clamp(1 - drag * dt, 0.0f, 1.0f);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::UpdateBounds() {
    _worldBounds = Bounds{};
    for (const Particle& p : _particles) {
        _worldBounds.Encapsulate(p.position - glm::vec3(p.size));
        _worldBounds.Encapsulate(p.position + glm::vec3(p.size));
    }
}

void ParticleSystem::Collect(DrawList& list) const {
    const std::shared_ptr<const Mesh> shape = mesh ? mesh : Meshes::Particle();
    const glm::vec4 tint = EffectiveColor();
    const bool blended = EffectiveTransparent() || endAlpha < 1;
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // With size 0.5 and endSizeScale 0.2, half a life gives 0.5 * (1 - 0.8 * 0.5) = 0.3.
        const float size = p.size * (1 + (endSizeScale - 1) * t);
        glm::vec4 c = p.color * tint;
        c.a *= 1 + (endAlpha - 1) * t;
        glm::mat4 m = glm::translate(glm::mat4(1), p.position);
        m = glm::rotate(m, p.spin + p.age * 3, glm::vec3(0, 0, 1));
        m = glm::scale(m, glm::vec3(size));
        list.AddInstance(*shape, blended, EffectiveLit(), m, c);
    }
}

}  // namespace Engine
