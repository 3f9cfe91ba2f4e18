/*
 * Each frame this rewrites the local scale from the parent's world scale, giving 0.5 under a
 * parent scaled by 2; parentless objects keep theirs.
 */
#include "match/descaled_transform.h"

#include "engine/core/game_object.h"

namespace Utils {

void DescaledTransform::Update() {
    const Engine::Transform* parent = transform().parent();
    if (!parent) return;
    const glm::vec3 parentScale = parent->lossyScale();
    glm::vec3 scale = transform().localScale();
    for (int axis = 0; axis < 3; ++axis)
        if (parentScale[axis] != 0) scale[axis] = 1 / parentScale[axis];
    transform().SetLocalScale(scale);
}

}  // namespace Utils
