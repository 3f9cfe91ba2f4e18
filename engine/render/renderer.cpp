/*
 * Ties a renderer's enabled state to its membership in the RenderWorld and combines its tint with
 * the material colour.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace Engine {

glm::vec4 Renderer::EffectiveColor() const { return (sharedMaterial ? sharedMaterial->color : glm::vec4(1)) * color; }

void Renderer::OnEnable() {
    // Makes the next visibility pass report the state even if unchanged.
    _visibilityKnown = false;
    RenderWorld::Get().Add(this);
}

void Renderer::OnDisable() {
    RenderWorld::Get().Remove(this);
    _visibilityKnown = false;
    _visible = false;
}

glm::mat4 LocalToWorldMatrix(const Transform& t) { return t.localToWorldMatrix(); }

}  // namespace Engine
