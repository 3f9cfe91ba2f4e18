#pragma once
// A circle collider: a disc of `radius` around the object's position plus `offset`.
#include "engine/physics/collider2d.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
public:
    /// Radius in world units (0.5 by default); values below 0.001 are clamped there.
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    b2Fixture* CreateShapeFixture(b2Body& body, b2FixtureDef& def) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
