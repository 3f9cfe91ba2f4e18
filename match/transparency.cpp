/*
 * Lends m_Mat to meshes in the zone and keeps their own materials in _inside: entering adds an
 * entry, leaving or disabling restores from it and removes it, so a renderer has at most one
 * entry.
 */
#include "match/transparency.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

void Transparency::Awake() {
    if (!m_Mat)
        Engine::Log::Warning("Transparency: '" + gameObject().name() + "' has no material; meshes stay as they are.");
}

void Transparency::OnTriggerEnter3D(Engine::Collider3D& other) {
    if (!m_Mat) return;
    auto* renderer = other.gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    // A repeated enter must not record again: sharedMaterial is normally m_Mat by then, and
    // restoring from such an entry would leave the mesh see-through.
    const bool known =
        std::any_of(_inside.begin(), _inside.end(), [&](const Swapped& s) { return s.renderer.Get() == renderer; });
    if (known) return;
    currentTexture = renderer->sharedMaterial ? renderer->sharedMaterial->color : glm::vec4(1);
    _inside.push_back({Engine::Ref<Engine::MeshRenderer>(renderer), renderer->sharedMaterial});
    renderer->sharedMaterial = m_Mat;
}

void Transparency::OnTriggerExit3D(Engine::Collider3D& other) {
    auto* renderer = other.gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    const auto it =
        std::find_if(_inside.begin(), _inside.end(), [&](const Swapped& s) { return s.renderer.Get() == renderer; });
    if (it == _inside.end()) return;
    renderer->sharedMaterial = it->material;
    _inside.erase(it);
}

void Transparency::OnDisable() {
    // An entry can outlast its renderer; when Get yields null there is nothing to restore.
    for (const Swapped& s : _inside)
        if (Engine::MeshRenderer* renderer = s.renderer.Get()) renderer->sharedMaterial = s.material;
    _inside.clear();
}
