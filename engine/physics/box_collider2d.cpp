/*
 * Keeps a box's size, clamped before the comparison so that repeats cause no rebuild, and builds
 * its fixture from half extents; Box2D copies the shape, so a local one serves.
 */
#include "engine/physics/box_collider2d.h"

#include <algorithm>

#include <box2d/box2d.h>
#include <glm/common.hpp>

namespace Engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
    size = glm::max(size, glm::vec2(0.001f));
    if (size == _size) return;
    _size = size;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateShapeFixture(b2Body& body, b2FixtureDef& def) const {
    b2PolygonShape shape;
    shape.SetAsBox(_size.x * 0.5f, _size.y * 0.5f, b2Vec2(offset().x, offset().y), 0.0f);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace Engine
