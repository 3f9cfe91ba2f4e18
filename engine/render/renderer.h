#pragma once
// The base of everything drawn in the world (meshes, particles, trails). An enabled renderer on an active object
// takes part in every frame's visibility pass: when it comes into the view of a camera, every component of its
// object gets OnBecameVisible; when it leaves the view of all cameras, OnBecameInvisible. The pass also runs headless
// against the virtual screen, so "off screen" means the same with and without a window. The first pass after a
// renderer is enabled reports its state either way (a unit created off screen hears OnBecameInvisible at once).
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace Engine {

class DrawList;

class Renderer : public Component {
public:
    /// The material, shared with other renderers; nullptr draws with an opaque white lit material.
    std::shared_ptr<Material> sharedMaterial;
    /// Tint multiplied with the material colour (a skin's colour), RGBA 0..1; white by default.
    glm::vec4 color{1, 1, 1, 1};
    /// Also shows, as a flat silhouette in its colour, where opaque scenery hides it (a unit behind a building). Only
    /// opaque renderers show one; the scenery is every opaque renderer without this flag.
    bool silhouette = false;

    /// Whether a camera saw this renderer in the last visibility pass.
    bool isVisible() const { return _visible; }
    /// World-space box of what the renderer draws, as of the last visibility pass.
    const Bounds& bounds() const { return _worldBounds; }

    /// The colour the renderer draws with: material colour × tint.
    glm::vec4 EffectiveColor() const;
    bool EffectiveTransparent() const { return sharedMaterial && sharedMaterial->transparent; }
    bool EffectiveLit() const { return !sharedMaterial || sharedMaterial->lit; }

    void OnEnable() override;
    void OnDisable() override;

    // For the render world: recompute the world box, and add the draws of one camera.
    virtual void UpdateBounds() = 0;
    virtual void Collect(DrawList& list) const = 0;

protected:
    Bounds _worldBounds;

private:
    friend class RenderWorld;
    bool _visible = false;
    bool _visibilityKnown = false;
    int _worldIndex = -1;
};

/// The object's local-to-world matrix (translation × rotation × scale down the parent chain).
glm::mat4 LocalToWorldMatrix(const Transform& transform);

}  // namespace Engine
