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
    _finished = false;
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
        _finished = true;
        Finish();
        return;
    }
    if (Trail) Trail->emitting = false;
    Update();  // a ribbon of two points at most is done at once
}

// The points age out by themselves; a disabled trail renderer keeps them, so it stops counting. Watching from Update
// rather than a routine of its own keeps a trail from asking the heap for a routine the first time it fades.
void TrailFX::Update() {
    if (!_fading || _finished) return;
    if (Trail && Trail->isActiveAndEnabled() && Trail->positionCount() > 2) return;
    _finished = true;  // an Update before the object goes, or is taken again, finds nothing to do
    Finish();
}

}  // namespace Utils
