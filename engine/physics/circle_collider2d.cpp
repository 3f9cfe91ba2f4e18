/*
 * Holds a circle's radius and builds its fixture on request; a changed radius goes through Rebuild
 * because Box2D copied the old shape when the fixture was made.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>

#include <box2d/box2d.h>

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    radius = std::max(0.001f, radius);
    if (radius == _radius) return;
    _radius = radius;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateShapeFixture(b2Body& body, b2FixtureDef& def) const {
    b2CircleShape shape;
    shape.m_radius = _radius;
    shape.m_p.Set(offset().x, offset().y);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace Engine
