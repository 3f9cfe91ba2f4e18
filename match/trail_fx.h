#pragma once
// TrailFX: a trail that can be recoloured and faded out — the speed trail behind a crowd leader whose ability runs.
// Fading stops new points, lets the ribbon run out, and then removes the trail's object, or hands it to `putAway` when
// one is set (the effects controller keeps faded trails for the next ones; Restart makes one new again).
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace Engine {
class TrailRenderer;
}

namespace Utils {

class TrailFX : public Engine::Component {
public:
    /// The trail renderer on the same object, found when the component is created (nullptr when there is none).
    Engine::TrailRenderer* Trail = nullptr;

    /// The start and end colours take the red, green and blue of `color`; each keeps its own alpha.
    void SetColor(const glm::vec4& color);
    /// Stops emitting, waits until the trail has at most 2 points, then destroys the object. An object that cannot
    /// run a routine (inactive) is destroyed at once; a second call while fading does nothing.
    void FadeOut();
    /// True once FadeOut was called.
    bool IsFading() const { return _fading; }
    /// Makes a faded trail new: emitting, not fading, in the colours it was made with. Its points go when its object
    /// is activated again.
    void Restart();

    /// When set, a trail that has run out goes here instead of being destroyed.
    void (*putAway)(TrailFX& trail) = nullptr;

    void Awake() override;
    /// While fading, watches the ribbon run out.
    void Update() override;

private:
    void Finish();

    bool _fading = false;
    bool _finished = false;                  // run out and finished
    glm::vec4 _startColor{1}, _endColor{1};  // as made
};

}  // namespace Utils
