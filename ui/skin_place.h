#pragma once
// SkinPlace: one slot of a grid of skin previews (display characters). Slots fill the grid row by row from the top
// left, centred on their parent: slot i sits in column i mod columns and row i div columns, `size` apart.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Data::Skins {
class Skin;
}
namespace Gameplay::Units {
class UnitView;
}

namespace UI {

class SkinPlace : public Engine::Component {
public:
    /// The display character that shows the skin; optional.
    Engine::Ref<::Gameplay::Units::UnitView> view;
    /// The cell size (world units).
    glm::vec2 size{1, 1};

    ::Gameplay::Units::UnitView* View() const { return view.Get(); }
    const glm::vec2& Size() const { return size; }

    /// Shows the skin on the view and moves the slot to its cell of a grid of `gridSize` columns and rows.
    void Init(glm::ivec2 gridSize, const Data::Skins::Skin* skin);
    /// The local position of slot `index` in a grid of `gridSize` cells of `size`, centred on the parent.
    static glm::vec3 CellPosition(int index, glm::ivec2 gridSize, glm::vec2 size);
};

}  // namespace UI
