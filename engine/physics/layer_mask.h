#pragma once
// Named physics layers. Every game object sits on one of 32 layers (GameObject::layer); the names come from the
// project's layer table (Physics2D::ConfigureLayers) and a mask has bit i set for layer i.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    /// Number of layers; valid indices are 0..31.
    static constexpr int kLayerCount = 32;
    /// A mask with every layer set.
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    /// The index of the named layer ("Unit" -> 1), or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or out-of-range index.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers; a name no layer has adds nothing (and logs a warning).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// The one-bit mask of a layer index (0 for an index outside 0..31).
    static constexpr uint32_t OfLayer(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }
};

}  // namespace Engine
