#include "engine/render/renderer.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace Engine {

glm::vec4 Renderer::EffectiveColor() const { return (sharedMaterial ? sharedMaterial->color : glm::vec4(1)) * color; }

void Renderer::OnEnable() {
    _visibilityKnown = false;
    RenderWorld::Get().Add(this);
}

void Renderer::OnDisable() {
    RenderWorld::Get().Remove(this);
    _visibilityKnown = false;
    _visible = false;
}

glm::mat4 LocalToWorldMatrix(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return t.parent() ? LocalToWorldMatrix(*t.parent()) * local : local;
}

}  // namespace Engine
