#pragma once
// A box collider: a rectangle of `size` centred on the object's position plus `offset`, turning with the object.
#include <glm/vec2.hpp>

#include "engine/physics/collider2d.h"

namespace Engine {

class BoxCollider2D final : public Collider2D {
public:
    /// Full width and height in world units ((1, 1) by default); each axis is clamped to at least 0.001.
    glm::vec2 size() const { return _size; }
    void SetSize(glm::vec2 size);

protected:
    b2Fixture* CreateShapeFixture(b2Body& body, b2FixtureDef& def) const override;

private:
    glm::vec2 _size{1, 1};
};

}  // namespace Engine
