/*
 * Turns a slot's number into a position in a centred grid and applies it to the object, together
 * with the skin it shows.
 */
#include "ui/skin_place.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "match/unit_view.h"

namespace UI {

glm::vec3 SkinPlace::CellPosition(int index, glm::ivec2 gridSize, glm::vec2 size) {
    const int columns = std::max(gridSize.x, 1);  // a grid without columns lays its slots out in one column
    const int column = index % columns, row = index / columns;
    const glm::vec2 cell(static_cast<float>(column), -static_cast<float>(row));
    const glm::vec2 half = (glm::vec2(gridSize) - glm::vec2(1)) * size * 0.5f;
    // In a 3 by 2 grid of unit cells half is (1, 0.5), so slot 4, at column 1 and row 1, lands at
    // (0, -0.5).
    const glm::vec2 at = cell * size + glm::vec2(-half.x, half.y);
    return {at, 0};
}

void SkinPlace::Init(glm::ivec2 gridSize, const Data::Skins::Skin* skin) {
    if (::Gameplay::Units::UnitView* shown = View()) shown->SetSkin(skin);
    transform().SetLocalPosition(CellPosition(transform().GetSiblingIndex(), gridSize, size));
}

}  // namespace UI
