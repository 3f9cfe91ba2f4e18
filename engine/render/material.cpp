/*
 * Factories for shared materials: one fills a new material, the other derives a blended one.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& color, bool transparent) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    material->transparent = transparent;
    return material;
}

std::shared_ptr<Material> Material::TransparentVariant(float alpha) const {
    // The full copy keeps `lit` and the rgb; later changes to the source don't reach it.
    auto variant = std::make_shared<Material>(*this);
    variant->name = name + " (Transparent)";
    variant->color.a = std::clamp(alpha, 0.0f, 1.0f);
    variant->transparent = true;
    return variant;
}

}  // namespace Engine
