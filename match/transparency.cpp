#include "match/transparency.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

bool Transparency::IsOpaque(const Engine::Material* material) {
    return !material || (!material->transparent && material->lit);
}

void Transparency::Awake() {
    if (!m_Mat)
        Engine::Log::Warning("Transparency: '" + gameObject().name() + "' has no material; meshes stay as they are.");
}

void Transparency::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!m_Mat) return;
    auto* renderer = other.gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    currentTexture = renderer->sharedMaterial ? renderer->sharedMaterial->color : glm::vec4(1);
    renderer->sharedMaterial = m_Mat;
}

void Transparency::OnTriggerExit2D(Engine::Collider2D& other) {
    if (!m_Mat) return;
    auto* renderer = other.gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    const std::shared_ptr<Engine::Material>& material = renderer->sharedMaterial;
    if (!IsOpaque(material.get())) {
        // The zone's own material keeps its alpha and takes the look of the mesh that entered last.
        m_Mat->color = glm::vec4(glm::vec3(currentTexture), m_Mat->color.a);
    }
    // The mesh gets a material of its own, drawn opaque.
    auto own =
        material ? std::make_shared<Engine::Material>(*material) : Engine::Material::Create("Material", glm::vec4(1));
    own->transparent = false;
    own->lit = true;
    renderer->sharedMaterial = std::move(own);
}
