#include "match/trail_fx.h"

#include "engine/core/game_object.h"
#include "engine/render/trail_renderer.h"

namespace Utils {

void TrailFX::Awake() {
    Trail = gameObject().GetComponent<Engine::TrailRenderer>();
    if (!Trail) return;
    _startColor = Trail->startColor;
    _endColor = Trail->endColor;
}

void TrailFX::Restart() {
    _fading = false;
    if (!Trail) return;
    Trail->emitting = true;
    Trail->startColor = _startColor;
    Trail->endColor = _endColor;
}

void TrailFX::Finish() {
    if (putAway)
        putAway(*this);
    else
        Engine::GameObject::Destroy(&gameObject());
}

void TrailFX::SetColor(const glm::vec4& color) {
    if (!Trail) return;
    Trail->startColor = glm::vec4(color.r, color.g, color.b, Trail->startColor.a);
    Trail->endColor = glm::vec4(color.r, color.g, color.b, Trail->endColor.a);
}

void TrailFX::FadeOut() {
    if (_fading) return;
    _fading = true;
    if (!gameObject().activeInHierarchy()) {
        Finish();
        return;
    }
    StartCoroutine(OutroRoutine());
}

Engine::Routine TrailFX::OutroRoutine() {
    if (Trail) {
        Trail->emitting = false;
        // The points age out by themselves; a disabled trail renderer keeps them, so it stops counting.
        while (Trail->isActiveAndEnabled() && Trail->positionCount() > 2) co_await Engine::Wait::NextFrame();
    }
    Finish();
}

}  // namespace Utils
