#pragma once
// FXController: the match's visual effects — score particles where a unit is taken, the physical push of an
// explosion at a kill reward, and the speed trail of a running ability. It survives scene loads, so its particle
// systems keep flying over a reload. Units and crowds reach it through their MatchHooks:
//
//   Gameplay::RegisterFXTemplates();                        // once, with the other templates
//   Gameplay::FXController::InstallMatchHooks(hooks);      // where the match's hooks are filled
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "foundation/singleton_behaviour.h"
#include "match/match_hooks.h"
#include "match/trail_fx.h"

namespace Engine {
class Collider2D;
class Transform;
}  // namespace Engine

namespace Gameplay {

class FXController : public Brimlark::SingletonBehaviour<FXController> {
public:
    /// Slots of the explosion query: no more than this many bodies are pushed by one explosion.
    static constexpr int kExplosionBufferSize = 16;

    /// Emits the small score particle (one unit taken); nothing is shown without it.
    Engine::Ref<Engine::ParticleSystem> scoreParticles;
    /// Emits the larger score particle (amounts of 2 and more).
    Engine::Ref<Engine::ParticleSystem> scoreParticles5;
    /// World z at which score particles appear (up is -z; typically -2.5, just above the heads).
    float scoreParticleZ = 0;
    /// Reused by every emission.
    Engine::EmitParams scoreParticleParams;
    /// Number of colliders the last explosion found, 0..16.
    int explosionBufferSize = 0;
    /// The colliders the last explosion found (the first explosionBufferSize are valid during the call only).
    std::array<Engine::Collider2D*, kExplosionBufferSize> explosionBuffer{};
    /// Resource path of the TrailFX template spawned by SpawnSpeedTrail ("" spawns nothing).
    std::string speedTrailPrefab;
    /// Speed trails that have run out, inactive under the controller, for the next ones (of speedTrailPrefab).
    std::vector<Engine::Ref<Utils::TrailFX>> idleTrails;
    /// The template the idle trails were made from.
    std::string idleTrailsPrefab;

    /// One score particle at (position, scoreParticleZ): from scoreParticles5 when round(log10(amount) × 3) is not
    /// 0 (amounts 2 and up), else from scoreParticles (amounts of 1 and below). Nothing when scoreParticles is unset.
    void ShowScore(glm::vec2 position, int amount = 1);
    /// Pushes the bodies of up to 16 unit colliders in the circle away from its centre with an impulse of
    /// (1 - distance / radius) × power. A radius of 0 or less pushes nothing.
    void ExplodePhysical(glm::vec2 position, float radius, float power);
    /// A speed trail as a child of `place`: an idle one made new, else a new instance of speedTrailPrefab; nullptr
    /// (logged) when none can be made. Its object goes back to idleTrails once it has faded and run out.
    Utils::TrailFX* SpawnSpeedTrail(Engine::Transform& place);
    /// A new instance of speedTrailPrefab under `place` that comes back to idleTrails once it has run out; nullptr
    /// (logged) when the template makes no TrailFX.
    Utils::TrailFX* MakeSpeedTrail(Engine::Transform& place);
    /// Takes a trail that has run out into idleTrails (or destroys it while the controller is going).
    void PutAwayTrail(Utils::TrailFX& trail);

    /// Fills the effect hooks of a match (showScore, explodePhysical and the speed trail's three). They look the
    /// controller up through Instance at each call, so the hooks stay valid across scene loads.
    static void InstallMatchHooks(MatchHooks& hooks);
};

/// Resource path of the speed trail template.
inline const std::string kSpeedTrailTemplate = "Gameplay/SpeedTrail";

/// Registers the controller's template at FXController::AssetPath() (its score particle systems, the speed trail
/// template's path) and the speed trail template. Call with the other templates.
void RegisterFXTemplates();

}  // namespace Gameplay
